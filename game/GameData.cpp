/*
 * Holds the one shared game state, made on first use, and reads saved values from the preference
 * store with a default for missing keys.
 */
#include "game/GameData.h"

#include <cstdint>

#include "engine/Engine.h"
#include "game/Keys.h"
#include "game/Packs.h"
#include "game/SceneNames.h"

GameData& GameData::getInstance() {
    static GameData instance;
    return instance;
}

int GameData::totalScore(const engine::PreferenceStore& prefs) {
    // Added as 32-bit values that wrap, so odd stored numbers cannot make the sum undefined.
    std::uint32_t sum = 0;
    for (int i = 0; i < totalLevel; ++i) sum += static_cast<std::uint32_t>(prefs.getInt(keys::levelScore(i), 0));
    return static_cast<int>(sum);
}

// Clears only the attempt's own state; the level, pack, figure and relaxed choice stay, so the
// same board can start again.
void GameData::resetData() {
    isLock = false;
    isfail = false;
    FailLink = false;
    isWin = false;
    engine::PreferenceStore& prefs = engine::Engine::current().prefs();
    tipRemain = prefs.getInt(keys::tipRemain, 3);
    tickStartTime = prefs.getString(keys::tipStart, "0");
}

const LevelPack& GameData::playing() const { return pack ? *pack : packs::campaign; }

