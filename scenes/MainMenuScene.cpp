// The main menu "MainMenu": the title, the play and relaxed buttons, the music and sound switches, the store,
// shop, leaderboard and settings buttons, the shop panel and the fade mask.
#include "engine/Bind.h"
#include "engine/UI.h"
#include "menus/PanelMain.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "services/BannerViewController.h"
#include "services/GameManager.h"
#include "ui/Dialog.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::GameObject;
using ui::Font;
using ui::Theme;

// A round switch: its icon, and over it, while the switch is on (muted), a darker disc with the muted icon.
engine::Toggle& soundSwitch(const ui::Kit& kit, const char* name, GameObject& parent, float x, const char* icon,
                            const char* mutedIcon, const char* captionKey, PanelMain& menu) {
    GameObject& o = kit.group(parent, name, {x, -130});
    kit.face(o, {{132, 132}, Theme::slate, "button_round"});
    kit.picture(o, "icon", icon, {0, 4}, {76, 76}, Theme::text);
    GameObject& muted = kit.picture(o, "muted", "button_round", {}, {132, 132}, Theme::slateDark).gameObject();
    kit.picture(muted, "icon", mutedIcon, {0, 4}, {76, 76}, Theme::menuMuted);
    // Tall enough for two lines at the large text size.
    kit.label(o, "caption", {0, -98}, {250, 66}, {28, Theme::menuMuted}, captionKey);
    return kit.toggle(o, muted, engine::bindTo(menu, &PanelMain::OnToggle));
}

// A wide button with an icon at its left and a caption beside it.
engine::Text& menuButton(const ui::Kit& kit, const char* name, GameObject& parent, engine::Vec2 at, const char* icon,
                         const char* captionKey, const ui::OnClick& onClick) {
    GameObject& b = kit.button(parent, name, at, {{324, 104}, Theme::slate}, onClick).gameObject();
    // Large text takes some of the icon's room, so the longest word of a caption still fits.
    const bool large = kit.textScale() > 1;
    kit.picture(b, "icon", icon, {large ? -128.0f : -120.0f, 2}, large ? engine::Vec2{44, 44} : engine::Vec2{56, 56}, Theme::text);
    return kit.label(b, "caption", {large ? 25.0f : 36.0f, 2}, {large ? 262.0f : 224.0f, 80},
                     {28, Theme::text, Font::bold, engine::TextAlign::MiddleLeft}, captionKey);
}

// The shop: a page over the dimmed menu and its banner, laid out as the leaderboard's page is, saying
// there is nothing for sale, with a close button. Its panel's edges fall in the gaps between the menu's rows,
// so no text of the menu shows half under it. The close button and the back key close it.
GameObject& shopPanel(const ui::Kit& kit) {
    ui::DialogLook look;
    look.name = "PanelShop";
    look.cardSize = {Theme::dialogWidth, 570};
    look.cardY = 20;
    look.partsOnCard = true;
    look.iconName = "shopIcon";
    look.icon = "icon_shop";
    look.iconY = 190;
    look.titleName = "shopTitle";
    look.titleKey = "shopTitle";
    look.titleY = 100;
    const ui::Dialog shop = ui::dialog(kit, look);
    kit.label(shop.card, "shopText", {0, -35}, {540, 150}, {30, Theme::menuMuted}, "shopEmpty");
    auto close = engine::bindTo(shop.root, [](GameObject& page) { page.setActive(false); });
    // While the page is open the back key is its own and closes it, as it closes the leaderboard's.
    shop.holdBackKey(close);
    shop.closeButton("btnClose", -210, [close](GameObject&) {
        GameManager::getInstance().playSfx("click");
        close();
    });
    shop.root.setActive(false);
    return shop.root;
}

}  // namespace

void buildMainMenu(engine::Engine& e) {
    const ui::Kit kit = screenKit(e);
    kit.camera("menuCam");
    GameObject& root = kit.canvas("Canvas", ui::Layers::hud);
    auto& panel = root.addComponent<PanelMain>();
    const auto onClick = engine::bindTo(panel, &PanelMain::OnClick);

    kit.background(root);
    panel.title = engine::Ref<GameObject>(&kit.picture(root, "title", "title_en", {0, 380}, {600, 200}).gameObject());

    GameObject& start = kit.button(root, "btnStart", {-130, 80}, {{380, 140}, Theme::lead}, onClick).gameObject();
    panel.btnStart = engine::Ref<engine::Text>(&kit.label(start, "label", {}, {340, 110}, {60, Theme::text, Font::bold}));
    // Beside it, the same levels without a timer.
    GameObject& relaxed = kit.button(root, "btnRelaxed", {200, 80}, {{250, 140}, Theme::slate}, onClick).gameObject();
    kit.label(relaxed, "label", {}, {216, 124}, {32, Theme::text, Font::bold}, "btnRelaxed");
    // Between the title and the campaign's start: the pack of new rules, and a figure someone shared.
    // Both inside the width of the dialogs that open over the menu, so none cuts a caption in two.
    const bool large = kit.textScale() > 1;
    GameObject& rules = kit.button(root, "btnRules", {-158, 218}, {{300, 92}, Theme::slate}, onClick).gameObject();
    kit.label(rules, "label", {}, {280, 70}, {28, Theme::text, Font::bold}, "btnRules");
    GameObject& code = kit.button(root, "btnPlayCode", {158, 218}, {{300, 92}, Theme::slate}, onClick).gameObject();
    kit.label(code, "label", {}, {280, 70}, {28, Theme::text, Font::bold}, "btnPlayCode");

    // Today's puzzle, above the title, with the streak and today's best time under its name; at the large text
    // size that second line keeps the size of small text, the room above the title allowing no more.
    GameObject& daily = kit.button(root, "btnDaily", {0, 556}, {{large ? 440.0f : 400.0f, 104}, Theme::lead}, onClick).gameObject();
    kit.label(daily, "label", {0, 18}, {large ? 420.0f : 380.0f, 48}, {32, Theme::text, Font::bold}, "btnDaily");
    const float infoSize = 24 / kit.textScale();  // 24: the smallest text the game draws
    panel.dailyInfo = engine::Ref<engine::Text>(&kit.label(daily, "dailyInfo", {0, -26}, {large ? 420.0f : 380.0f, 36}, {infoSize, Theme::text}));

    panel.toggleMusic = engine::Ref<engine::Toggle>(&soundSwitch(kit, "ToggleMusic", root, -130, "icon_music", "icon_music_off", "musicLabel", panel));
    panel.toggleSFX = engine::Ref<engine::Toggle>(&soundSwitch(kit, "ToggleSfx", root, 130, "icon_sfx", "icon_sfx_off", "sfxLabel", panel));

    panel.btnMore = engine::Ref<engine::Text>(&menuButton(kit, "btnMore", root, {-170, -330}, "icon_more", "btnMoreGames", onClick));
    panel.btnReview = engine::Ref<engine::Text>(&menuButton(kit, "btnReview", root, {170, -330}, "icon_rate", "btnRate", onClick));
    // The figure editor and the settings: round buttons in the top corners, either side of the daily, clear of
    // the title.
    GameObject& create = kit.button(root, "btnCreate", {-282, 572}, {{104, 104}, Theme::slate, "button_round"}, onClick).gameObject();
    kit.picture(create, "icon", "icon_create", {}, {64, 64}, Theme::text);
    GameObject& settings = kit.button(root, "btnSettings", {282, 572}, {{104, 104}, Theme::slate, "button_round"}, onClick).gameObject();
    kit.picture(settings, "icon", "icon_settings", {}, {64, 64}, Theme::text);
    menuButton(kit, "btnShop", root, {-170, -452}, "icon_shop", "btnShop", onClick);
    menuButton(kit, "btnGC", root, {170, -452}, "icon_trophy", "btnLeaderboard", onClick);

    panel.panelShop = engine::Ref<GameObject>(&shopPanel(kit));
    // The mask is the fade panel; the back key's "exit" message goes to it and finds no answer.
    engine::Image& mask = kit.mask(root, "PanelFade");
    panel.mask = engine::Ref<engine::Image>(&mask);
    panel.panelFade = engine::Ref<GameObject>(&mask.gameObject());

    GameObject& ads = e.create("BannerViewController");
    panel._bannerViewController = engine::Ref<BannerViewController>(&ads.addComponent<BannerViewController>());
}

}  // namespace scenes
