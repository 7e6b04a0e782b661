#pragma once
// The settings page's controller: shows the stored settings when the page opens, stores each change at once
// and applies what shows on the page itself (the language, the text size), and goes back to the main menu on its button or
// the back key. The screens after it read the settings when they are built.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"

class SettingsPage : public engine::ComponentOf<SettingsPage>, public engine::FadingScreen<SettingsPage> {
public:
    // The switches, by their objects' names: "colourCues", "reduceMotion", "highContrast", "largeText".
    engine::Ref<engine::Toggle> colourCues, reduceMotion, highContrast, largeText;
    engine::Ref<engine::Text> languageName;  // the chosen language, or "follow the device"

    // Each switch hands over itself when its state changes.
    void OnToggle(engine::Toggle& toggle);
    // The language button: the next language, after the last the device's.
    void OnLanguage(engine::GameObject& button);
    void OnBack(engine::GameObject& button);
    void back();

protected:
    void start() override;

private:
    void showLanguage();
    // Every text of the page redrawn `factor` times its size: the text size applies at once.
    void scaleTexts(float factor);
};
