#include "menus/SettingsPage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "game/Settings.h"
#include "game/SceneNames.h"
#include "services/GameManager.h"
#include "services/Localization.h"

void SettingsPage::start() {
    fadeOut(motionSeconds(engine().prefs(), engine::ScreenFade::kSeconds));
    const Settings s = Settings::read(engine().prefs());
    for (auto [toggle, on] : {std::pair{colourCues.get(), s.colourCues}, {reduceMotion.get(), s.reduceMotion},
                              {highContrast.get(), s.highContrast}, {largeText.get(), s.largeText}})
        if (toggle) toggle->showIsOn(on);
    showLanguage();
}

void SettingsPage::OnToggle(engine::Toggle& toggle) {
    GameManager::getInstance().playSfx("click");
    Settings s = Settings::read(engine().prefs());
    const std::string& name = toggle.gameObject().name();
    if (name == "colourCues") s.colourCues = toggle.isOn();
    else if (name == "reduceMotion") s.reduceMotion = toggle.isOn();
    else if (name == "highContrast") s.highContrast = toggle.isOn();
    else if (name == "largeText") {
        const float before = s.textScale();
        s.largeText = toggle.isOn();
        scaleTexts(s.textScale() / before);
    } else return;
    s.write(engine().prefs());
    fade_.seconds = motionSeconds(engine().prefs(), engine::ScreenFade::kSeconds);  // the way back follows at once
    // The page is built in the look the setting gives: built again, it shows the new one at once.
    if (name == "highContrast") engine().loadScene(scenes::kSettings);
}

void SettingsPage::scaleTexts(float factor) {
    // Hidden texts too, so they show at the new size when they appear.
    std::vector<engine::Text*> texts;
    engine().forEachObject([&texts](engine::GameObject& o) {
        if (auto* text = o.getComponent<engine::Text>()) texts.push_back(text);
    });
    // As the kit builds them: the text and its box's height grow together.
    for (engine::Text* text : texts) {
        text->fontSize *= factor;
        text->size.y *= factor;
    }
}

void SettingsPage::OnLanguage(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    Settings s = Settings::read(engine().prefs());
    const int count = static_cast<int>(languageCodes.size());
    s.language = s.language + 1 >= count ? -1 : std::max(s.language + 1, 0);
    s.write(engine().prefs());
    // Every label on the page follows the new language at once.
    if (Localization* texts = Localization::Instance()) texts->SetLanguage(texts->GetSystemLaguage());
    showLanguage();
}

void SettingsPage::showLanguage() {
    engine::Text* label = languageName.get();
    if (!label) return;
    const int chosen = Settings::read(engine().prefs()).language;
    label->text = chosen >= 0 && chosen < static_cast<int>(languageNames.size()) ? languageNames[static_cast<size_t>(chosen)]
                                                                                  : Localization::Get("languageDevice");
}

void SettingsPage::OnBack(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    back();
}

void SettingsPage::back() {
    // The device's language may have been chosen again: the menu's texts follow it.
    if (Localization* texts = Localization::Instance()) texts->SetLanguage(texts->GetSystemLaguage());
    fadeIn(scenes::kMainMenu);
}
