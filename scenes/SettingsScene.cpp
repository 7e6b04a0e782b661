// The settings page "Settings", from the main menu: a switch a row for the colour cues, reduced motion, high
// contrast and large text, the language button, the back button and the fade mask.
#include "engine/Bind.h"
#include "engine/UI.h"
#include "menus/SettingsPage.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::GameObject;
using ui::Font;
using ui::Theme;

constexpr float kRowWidth = 600;
constexpr engine::Vec2 kSwitch{170, 84};

// A row: its caption at the left, a switch at the right that reads "On" over the lit blue while it is on.
engine::Toggle& switchRow(const ui::Kit& kit, GameObject& parent, const char* name, float y, const char* captionKey,
                          SettingsPage& page) {
    GameObject& row = kit.group(parent, std::string(name) + "Row", {0, y});
    kit.label(row, "caption", {-kRowWidth / 2 + 190, 0}, {380, 100}, {30, Theme::text, Font::bold, engine::TextAlign::MiddleLeft},
              captionKey);
    GameObject& o = kit.group(row, name, {kRowWidth / 2 - kSwitch.x / 2, 0});
    kit.face(o, {kSwitch, Theme::slateDark});
    kit.label(o, "off", {}, kSwitch, {28, Theme::menuMuted, Font::bold}, "settingOff");
    GameObject& on = kit.picture(o, "on", "button", {}, kSwitch, Theme::lead).gameObject();
    kit.label(on, "label", {}, kSwitch, {28, Theme::text, Font::bold}, "settingOn");
    return kit.toggle(o, on, engine::bindTo(page, &SettingsPage::OnToggle));
}

}  // namespace

void buildSettings(engine::Engine& e) {
    const ui::Kit kit = screenKit(e);
    kit.camera("menuCam");
    GameObject& root = kit.canvas("Canvas", ui::Layers::hud);
    auto& page = root.addComponent<SettingsPage>();

    kit.background(root);
    kit.label(root, "title", {0, 470}, {620, 90}, {52, Theme::text, Font::bold}, "settingsTitle");

    page.colourCues = engine::Ref<engine::Toggle>(&switchRow(kit, root, "colourCues", 310, "settingColourCues", page));
    page.reduceMotion = engine::Ref<engine::Toggle>(&switchRow(kit, root, "reduceMotion", 180, "settingReduceMotion", page));
    page.highContrast = engine::Ref<engine::Toggle>(&switchRow(kit, root, "highContrast", 50, "settingHighContrast", page));
    page.largeText = engine::Ref<engine::Toggle>(&switchRow(kit, root, "largeText", -80, "settingLargeText", page));

    GameObject& language = kit.group(root, "languageRow", {0, -210});
    kit.label(language, "caption", {-kRowWidth / 2 + 130, 0}, {260, 100}, {30, Theme::text, Font::bold, engine::TextAlign::MiddleLeft},
              "settingLanguage");
    // Tall enough for "Follow the device" on two lines at the large text size.
    GameObject& choose = kit.button(language, "btnLanguage", {kRowWidth / 2 - 160, 0}, {{320, 100}, Theme::slate},
                                    engine::bindTo(page, &SettingsPage::OnLanguage)).gameObject();
    page.languageName = engine::Ref<engine::Text>(&kit.label(choose, "label", {}, {300, 96}, {28, Theme::text, Font::bold}));

    page.mask = engine::Ref<engine::Image>(
        &pageExit(kit, root, -380, Theme::lead, engine::bindTo(page, &SettingsPage::OnBack), engine::bindTo(page, &SettingsPage::back)));
}

}  // namespace scenes
