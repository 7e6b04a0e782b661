/*
 * Answers the level select's questions from the relaxed game's records, reading the preference
 * store afresh on each call.
 */
#include "menus/RelaxedMenu.h"

#include "engine/Engine.h"
#include "game/Relaxed.h"
#include "services/Localization.h"

LevelPages::LevelMark RelaxedMenu::markOf(int level) const {
    const engine::PreferenceStore& prefs = engine().prefs();
    LevelMark mark;
    mark.starPlaces = false;
    mark.won = relaxed::solved(prefs, level);
    // Whether a level is open depends on the campaign's progress as well as the relaxed record, so
    // both are passed.
    mark.open = relaxed::open(prefs, level, progress().levelPassed);
    return mark;
}

std::string RelaxedMenu::summary() const {
    return Localization::Get("relaxedSolved") + " " + std::to_string(relaxed::solvedCount(engine().prefs(), pack().total)) +
           " / " + std::to_string(pack().total);
}

int RelaxedMenu::continueAt() const { return relaxed::nextToPlay(engine().prefs(), pack().total, progress().levelPassed); }
