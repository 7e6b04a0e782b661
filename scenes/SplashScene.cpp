// The splash screen (the game's first scene) and the loading screen "mainMenu" that follows it. Both show the
// same picture, the title over the night background with "Loading…" under it, so the hand-over cannot be
// seen. The splash holds the texts, which live for the whole run; the loading screen holds the "music"
// object, which survives too and brings up the main menu.
#include "engine/UI.h"
#include "game/SceneNames.h"
#include "menus/StartSplash.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "services/AdMobManager.h"
#include "services/Const.h"
#include "services/Localization.h"
#include "services/ScreenAnnouncer.h"
#include "services/StartServices.h"
#include "services/musicScript.h"
#include "ui/KeyFocus.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using ui::Theme;

// The six files in the languages' order. A missing one keeps its place with the default texts, so the
// languages after it are not shifted onto the wrong devices.
void languageFiles(Engine& e, Localization& texts) {
    std::string fallback;
    for (const char* code : languageCodes) {
        auto file = e.resources().text(std::string("lang/") + code);
        if (texts.languages.empty() && file) fallback = file->text;
        texts.languages.push_back(file ? std::move(*file) : engine::TextResource{code, fallback});
    }
}

void look(Engine& e) {
    if (Localization* texts = Localization::Instance()) texts->useSystemLanguage();
    const ui::Kit kit = screenKit(e);
    GameObject& canvas = kit.canvas("Canvas", ui::Layers::hud);
    kit.background(canvas);
    engine::Image& title = kit.picture(canvas, "title", "", {0, 170}, {600, 200});
    if (const std::string path = localizedSpritePath("titleImageName"); !path.empty()) title.sprite = e.resources().sprite(path);
    if (!title.sprite) title.color.a = 0;  // no picture: nothing rather than a white block
    kit.label(canvas, "loading", {0, -380}, {600, 60}, {34, Theme::loading}, "loading");
}

}  // namespace

std::vector<std::string> startPictures() { return {ui::Theme::spritePath(ui::Kit::kBackground)}; }

void buildSplash(Engine& e) {
    // Made first, so the texts are there for the labels below.
    languageFiles(e, e.create("Localization").addComponent<Localization>());
    look(e);
    // The advertising service starts once, here, before any screen asks for a banner.
    e.create("AdMobManager").addComponent<AdMobManager>().bannerAdUnitId = Const::bannerAdUnitId();
    buildRatePrompt(e);
    e.create("ScreenAnnouncer").addComponent<ScreenAnnouncer>();
    // Play by keys and gamepad, on every screen from here on.
    ui::keyFocus(screenKit(e));
    e.create("StartSplash").addComponent<StartSplash>();
}

void buildLoading(Engine& e) {
    look(e);
    // Its first start marks it to survive and asks for the main menu in the background. It is here rather
    // than on the splash so that request comes a frame after the splash's own: the last request wins.
    e.create("music").addComponent<musicScript>();
    e.create("StartServices").addComponent<StartServices>();
}

}  // namespace scenes
