#pragma once
// The player's comfort and access settings, as the settings page stores them. Screens read them when they are
// built and the board's pieces when they start, so a change shows at once on the page and on every screen after.
#include "engine/Platform.h"

struct Settings {
    bool colourCues = true;
    bool reduceMotion = false;
    bool highContrast = false;
    int language = -1;  // -1 follows the device
    bool largeText = false;

    // How much larger than their own size the screens' texts are drawn.
    static constexpr float kLargeText = 1.3f;
    float textScale() const { return largeText ? kLargeText : 1.0f; }

    static Settings read(const engine::PreferenceStore& prefs);
    void write(engine::PreferenceStore& prefs) const;
};
