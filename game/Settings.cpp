/*
 * Loads and saves the player's settings as integers, with switches stored as 1 or 0.
 */
#include "game/Settings.h"

#include "game/Keys.h"

Settings Settings::read(const engine::PreferenceStore& prefs) {
    Settings s;
    // Colour cues are the one switch that is on when nothing is stored.
    s.colourCues = prefs.getInt(keys::colourCues, 1) != 0;
    s.reduceMotion = prefs.getInt(keys::reduceMotion, 0) != 0;
    s.highContrast = prefs.getInt(keys::highContrast, 0) != 0;
    s.language = prefs.getInt(keys::language, -1);
    s.largeText = prefs.getInt(keys::largeText, 0) != 0;
    return s;
}

// Reads the preferences on each call, so a changed setting applies to the next motion timed here.
float motionSeconds(const engine::PreferenceStore& prefs, float seconds) { return Settings::read(prefs).reduceMotion ? 0.0f : seconds; }

void Settings::write(engine::PreferenceStore& prefs) const {
    prefs.setInt(keys::colourCues, colourCues ? 1 : 0);
    prefs.setInt(keys::reduceMotion, reduceMotion ? 1 : 0);
    prefs.setInt(keys::highContrast, highContrast ? 1 : 0);
    prefs.setInt(keys::language, language);
    prefs.setInt(keys::largeText, largeText ? 1 : 0);
}
