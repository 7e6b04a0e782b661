/*
 * Gives the one hub for the running engine and loads saved progress from the preferences into
 * GameData. A change of engine resets the hub before the caller gets it, and init can be called
 * again to refresh the data from what is saved.
 */
#include "services/GameManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "services/Localization.h"
#include "services/musicScript.h"

GameManager& GameManager::getInstance() {
    static GameManager hub;
    engine::Engine& e = engine::Engine::current();
    if (hub.engineSerial_ != e.serial()) {
        hub = GameManager();
        // Set after the reset, which puts the serial back to 0.
        hub.engineSerial_ = e.serial();
        hub.music = engine::Ref<engine::GameObject>(e.find("music"));
    }
    return hub;
}

void GameManager::initLocalize() {
    if (Localization* l = Localization::Instance()) l->useSystemLanguage();
}

void GameManager::init() {
    initLocalize();
    GameData& data = GameData::getInstance();
    engine::PreferenceStore& prefs = engine::Engine::current().prefs();
    data.lvStar.clear();
    for (int i = 0; i < GameData::totalLevel; ++i) data.lvStar.push_back(prefs.getInt(keys::levelStar(i), 0));
    const int total = GameData::totalScore(prefs);
    engine::log::write("bestScore is:" + std::to_string(total));
    data.levelPassed = prefs.getInt(keys::levelPassed, 0);
    engine::log::write("current passed level = " + std::to_string(data.levelPassed));
    data.cLevel = data.levelPassed;
    data.bestScore = total;
    // Zero means on: playSfx and playMusic play nothing when these are nonzero, so a player
    // without a saved choice has both.
    data.isSoundOn = prefs.getInt(keys::sound, 0);
    data.isSfxOn = prefs.getInt(keys::sfx, 0);
}

engine::GameObject* GameManager::getObjectByName(const std::string& objname) const {
    return engine::Engine::current().findLast(objname);
}
