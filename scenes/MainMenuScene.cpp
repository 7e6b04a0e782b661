// The main menu "MainMenu": the title, the play button, the button of the pack of new rules, the music and
// sound switches, the store, shop and leaderboard buttons, the shop panel and the fade mask.
#include "engine/BackKey.h"
#include "engine/UI.h"
#include "menus/PanelMain.h"
#include "scenes/MenuLook.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneTable.h"
#include "services/BannerViewController.h"
#include "services/GameManager.h"
#include "services/Widgets.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
namespace look = menu_look;

// A round switch: its icon, and over it, while the switch is on (muted), a darker disc with the muted icon.
engine::Toggle& soundSwitch(Engine& e, const char* name, GameObject& parent, float x, const char* icon,
                            const char* mutedIcon, const char* captionKey) {
    GameObject& o = e.create(name, &parent);
    o.setLocalPosition({x, -130, 0});
    menu::image(e, o, "button_round", {132, 132}, look::kSlate);
    menu::picture(e, "icon", o, icon, {76, 76}, {0, 4, 0}, look::kText);
    GameObject& muted = menu::picture(e, "muted", o, "button_round", {132, 132}, {}, look::kSlateDark);
    menu::picture(e, "icon", muted, mutedIcon, {76, 76}, {0, 4, 0}, look::kMuted);
    engine::Text& caption = menu::label(e, "caption", o, {250, 44}, 28, look::kMuted, false, captionKey);
    caption.gameObject().setLocalPosition({0, -98, 0});
    auto& toggle = o.addComponent<engine::Toggle>();
    toggle.graphic = Ref<GameObject>(&muted);
    return toggle;
}

// A wide button with an icon at its left and a caption beside it.
engine::Text& menuButton(Engine& e, const char* name, GameObject& parent, engine::Vec3 at, const char* icon,
                         const char* captionKey, const std::function<void(GameObject&)>& onClick) {
    GameObject& b = menu::button(e, name, parent, {324, 104}, at, look::kSlate, onClick);
    menu::picture(e, "icon", b, icon, {56, 56}, {-120, 2, 0}, look::kText);
    engine::Text& caption = menu::label(e, "caption", b, {224, 80}, 28, look::kText, true, captionKey);
    caption.gameObject().setLocalPosition({36, 2, 0});
    caption.alignment = engine::TextAlign::MiddleLeft;
    return caption;
}

// The shop: a page over the dimmed menu and its banner, laid out as the leaderboard's page is, saying
// there is nothing for sale, with a close button. Its panel's edges fall in the gaps between the menu's rows,
// so no text of the menu shows half under it. The close button and the back key close it.
GameObject& shopPanel(Engine& e) {
    GameObject& shop = widgets::canvas(e, "PanelShop", look::kDialogLayer);
    widgets::image(e, shop, "dim", "", {engine::kCanvasWidth, engine::kCanvasHeight}, look::kShade);  // takes presses
    GameObject& card = menu::picture(e, "panel", shop, "panel", {620, 570}, {0, 20, 0});
    menu::picture(e, "shopIcon", card, "icon_shop", {96, 96}, {0, 190, 0}, look::kGold);
    menu::label(e, "shopTitle", card, {560, 64}, 40, look::kText, false, "shopTitle").gameObject().setLocalPosition({0, 100, 0});
    menu::label(e, "shopText", card, {540, 130}, 30, look::kMuted, false, "shopEmpty").gameObject().setLocalPosition({0, -35, 0});
    Ref<GameObject> self(&shop);
    auto close = [self] {
        if (GameObject* s = self.get()) s->setActive(false);
    };
    // While the page is open the back key is its own and closes it, as it closes the leaderboard's.
    shop.addComponent<engine::BackKeyHolder>().onBack = close;
    GameObject& button = menu::button(e, "btnClose", card, {280, 88}, {0, -210, 0}, look::kAccent, [close](GameObject&) {
        GameManager::getInstance().playSfx("click");
        close();
    });
    menu::label(e, "label", button, {260, 70}, 34, {1, 1, 1, 1}, false, "btnClose").gameObject().setLocalPosition({0, 4, 0});
    shop.setActive(false);
    return shop;
}

}  // namespace

void buildMainMenu(Engine& e) {
    menu::camera(e);
    GameObject& root = menu::canvas(e, "Canvas");
    auto& panel = root.addComponent<PanelMain>();
    Ref<PanelMain> menuRef(&panel);
    auto onClick = [menuRef](GameObject& g) {
        if (PanelMain* p = menuRef.get()) p->OnClick(g);
    };

    menu::picture(e, "bg", root, "bg", {engine::kCanvasWidth, engine::kCanvasHeight}, {});
    panel.title = Ref<GameObject>(&menu::picture(e, "title", root, "title_en", {600, 200}, {0, 380, 0}));

    GameObject& start = menu::button(e, "btnStart", root, {440, 140}, {0, 80, 0}, look::kAccent, onClick);
    panel.btnStart = Ref<engine::Text>(&menu::label(e, "label", start, {400, 110}, 60, look::kText, true));
    // The pack of new rules, between the title and the campaign's start.
    GameObject& rules = menu::button(e, "btnRules", root, {400, 92}, {0, 218, 0}, look::kSlate, onClick);
    menu::label(e, "label", rules, {370, 70}, 34, look::kText, true, "btnRules");

    engine::Toggle& music = soundSwitch(e, "ToggleMusic", root, -130, "icon_music", "icon_music_off", "musicLabel");
    engine::Toggle& sfx = soundSwitch(e, "ToggleSfx", root, 130, "icon_sfx", "icon_sfx_off", "sfxLabel");
    for (engine::Toggle* t : {&music, &sfx})
        t->onValueChanged = [menuRef](engine::Toggle& toggle) {
            if (PanelMain* p = menuRef.get()) p->OnToggle(toggle);
        };
    panel.toggleMusic = Ref<engine::Toggle>(&music);
    panel.toggleSFX = Ref<engine::Toggle>(&sfx);

    panel.btnMore = Ref<engine::Text>(&menuButton(e, "btnMore", root, {-170, -330, 0}, "icon_more", "btnMoreGames", onClick));
    panel.btnReview = Ref<engine::Text>(&menuButton(e, "btnReview", root, {170, -330, 0}, "icon_rate", "btnRate", onClick));
    menuButton(e, "btnShop", root, {-170, -452, 0}, "icon_shop", "btnShop", onClick);
    menuButton(e, "btnGC", root, {170, -452, 0}, "icon_trophy", "btnLeaderboard", onClick);

    panel.panelShop = Ref<GameObject>(&shopPanel(e));
    // The mask is the fade panel; the back key's "exit" message goes to it and finds no answer.
    engine::Image& mask = menu::mask(e, "PanelFade", root);
    panel.mask = Ref<engine::Image>(&mask);
    panel.panelFade = Ref<GameObject>(&mask.gameObject());

    GameObject& ads = e.create("BannerViewController");
    panel._bannerViewController = Ref<BannerViewController>(&ads.addComponent<BannerViewController>());
}

}  // namespace scenes
