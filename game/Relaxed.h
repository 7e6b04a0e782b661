#pragma once
// The relaxed game's marks over the campaign's levels. A level is open there when it is open in the timed game
// (so nobody finds less open than they have won) or when the level before it is solved in the relaxed game
// (so a player who never races still moves on). Its solves are kept under keys of their own and touch nothing
// of the timed game.
namespace engine {
class PreferenceStore;
}

namespace relaxed {

bool solved(const engine::PreferenceStore& prefs, int level);
// `timedPassed`: the timed game's furthest unlocked level.
bool open(const engine::PreferenceStore& prefs, int level, int timedPassed);
void recordWin(engine::PreferenceStore& prefs, int level);
// The levels solved in the relaxed game, of the first `total`.
int solvedCount(const engine::PreferenceStore& prefs, int total);
// Where its level select's continue button leads: the first open level not yet solved there, else the last
// open one.
int nextToPlay(const engine::PreferenceStore& prefs, int total, int timedPassed);

}  // namespace relaxed
