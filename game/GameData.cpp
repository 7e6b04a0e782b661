#include "game/GameData.h"

#include "engine/Engine.h"
#include "game/Keys.h"
#include "game/Packs.h"

GameData& GameData::getInstance() {
    static GameData instance;
    return instance;
}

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
