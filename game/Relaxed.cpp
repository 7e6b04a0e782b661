/*
 * Keeps one solved mark per level in the preferences and works out from those marks, together with
 * the timed game's progress, what is open and what to play next.
 */
#include "game/Relaxed.h"

#include "engine/Platform.h"
#include "game/Keys.h"

namespace relaxed {

bool solved(const engine::PreferenceStore& prefs, int level) { return prefs.getInt(keys::relaxedSolved(level), 0) != 0; }

bool open(const engine::PreferenceStore& prefs, int level, int timedPassed) {
    return level == 0 || level <= timedPassed || solved(prefs, level - 1);
}

void recordWin(engine::PreferenceStore& prefs, int level) {
    if (!solved(prefs, level)) prefs.setInt(keys::relaxedSolved(level), 1);
}

int solvedCount(const engine::PreferenceStore& prefs, int total) {
    int n = 0;
    for (int i = 0; i < total; ++i) n += solved(prefs, i) ? 1 : 0;
    return n;
}

int nextToPlay(const engine::PreferenceStore& prefs, int total, int timedPassed) {
    int last = 0;
    for (int i = 0; i < total; ++i) {
        // Open levels need not be contiguous, so a closed one is skipped rather than ending the
        // search.
        if (!open(prefs, i, timedPassed)) continue;
        if (!solved(prefs, i)) return i;
        last = i;
    }
    return last;
}

}  // namespace relaxed
