#pragma once
// The player's comfort and access settings, as the settings page stores them. Screens read them when they are
// built and the board's pieces when they start, so a change shows at once on the page and on every screen after.
#include "engine/Platform.h"
#include "ui/Kit.h"

struct Settings {
    bool colourCues = true;
    bool reduceMotion = false;
    bool highContrast = false;
    int language = -1;  // -1 follows the device
    bool largeText = false;

    // How much larger than their own size the screens' texts are drawn.
    static constexpr float kLargeText = 1.3f;
    float textScale() const { return largeText ? kLargeText : 1.0f; }
    // What the screens are built with.
    ui::Look look() const { return {highContrast, textScale()}; }

    static Settings read(const engine::PreferenceStore& prefs);
    void write(engine::PreferenceStore& prefs) const;
};

// How long a move or a fade designed to take `seconds` takes: with reduced motion no time at all, so it is over
// on the next frame and what waits for its end still follows it in the same order.
float motionSeconds(const engine::PreferenceStore& prefs, float seconds);
