// "Play a code" (PlayCode), from the main menu: the title, what a code is, the line the code is typed into,
// the line naming what is wrong with a code, Paste and Play, the back button and the fade mask.
#include "engine/Bind.h"
#include "engine/UI.h"
#include "menus/PlayCodePage.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "ui/Layers.h"

namespace scenes {

using engine::GameObject;
using ui::Font;
using ui::Theme;

void buildPlayCode(engine::Engine& e) {
    const ui::Kit kit = screenKit(e);
    kit.camera("menuCam");
    GameObject& root = kit.canvas("Canvas", ui::Layers::hud);
    auto& page = root.addComponent<PlayCodePage>();

    kit.background(root);
    kit.label(root, "title", {0, 470}, {620, 90}, {52, Theme::text, Font::bold}, "btnPlayCode");
    kit.label(root, "about", {0, 365}, {680, 100}, {26, Theme::menuMuted}, "playCodeAbout");

    // A whole code stays on one line: at the large size the line takes the screen's width and the code grows
    // a little less than the words round it.
    const bool large = kit.textScale() > 1;
    ui::TextField& field = kit.textField(root, "codeField", {0, 195}, {large ? 716.0f : 640.0f, 190},
                                         {large ? 27.0f : 30.0f, Theme::text, Font::bold}, "playCodeHint");
    page.field = engine::Ref<ui::TextField>(&field);
    engine::Text& problem = kit.label(root, "codeProblem", {0, 45}, {680, 90}, {26, Theme::failText, Font::bold});
    problem.setEnabled(false);
    page.problem = engine::Ref<engine::Text>(&problem);

    GameObject& paste = kit.button(root, "btnPaste", {-165, -85}, {{300, 100}, Theme::slate}, engine::bindTo(page, &PlayCodePage::OnPaste))
                            .gameObject();
    kit.label(paste, "caption", {}, {280, 90}, {32, Theme::text, Font::bold}, "btnPaste");
    GameObject& play = kit.button(root, "btnPlay", {165, -85}, {{300, 100}, Theme::lead}, engine::bindTo(page, &PlayCodePage::OnPlay))
                           .gameObject();
    kit.label(play, "caption", {}, {280, 90}, {32, Theme::text, Font::bold}, "btnStart");

    page.mask = engine::Ref<engine::Image>(
        &pageExit(kit, root, -340, Theme::slate, engine::bindTo(page, &PlayCodePage::OnBack), engine::bindTo(page, &PlayCodePage::back)));
}

}  // namespace scenes
