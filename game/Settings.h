#pragma once
// The player's comfort and access settings, as the settings page stores them. Screens read them when they are
// built and the board's pieces when they start, so a change shows at once on the page and on every screen after.
#include "engine/Platform.h"

struct Settings {
    bool colourCues = true;
    bool reduceMotion = false;
    bool highContrast = false;
    int language = -1;  // -1 follows the device

    static Settings read(const engine::PreferenceStore& prefs);
    void write(engine::PreferenceStore& prefs) const;
};

// How long a move or a fade designed to take `seconds` takes: with reduced motion no time at all, so it is over
// on the next frame and what waits for its end still follows it in the same order.
float motionSeconds(const engine::PreferenceStore& prefs, float seconds);
