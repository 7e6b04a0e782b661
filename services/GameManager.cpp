#include "services/GameManager.h"

#include <cstdint>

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
        hub.engineSerial_ = e.serial();
        hub.music = engine::Ref<engine::GameObject>(e.find("music"));
    }
    return hub;
}

void GameManager::initLocalize() {
    if (Localization* l = Localization::Instance()) l->SetLanguage(l->GetSystemLaguage());
}

void GameManager::init() {
    initLocalize();
    GameData& data = GameData::getInstance();
    engine::PreferenceStore& prefs = engine::Engine::current().prefs();
    // Added as 32-bit values that wrap, so odd stored numbers cannot make the sum undefined.
    std::uint32_t sum = 0;
    data.lvStar.clear();
    for (int i = 0; i < GameData::totalLevel; ++i) {
        sum += static_cast<std::uint32_t>(prefs.getInt(keys::levelScore(i), 0));
        data.lvStar.push_back(prefs.getInt(keys::levelStar(i), 0));
    }
    engine::log::write("bestScore is:" + std::to_string(static_cast<int>(sum)));
    data.levelPassed = prefs.getInt(keys::levelPassed, 0);
    engine::log::write("current passed level = " + std::to_string(data.levelPassed));
    data.cLevel = data.levelPassed;
    data.bestScore = static_cast<int>(sum);
    data.isSoundOn = prefs.getInt(keys::sound, 0);
    data.isSfxOn = prefs.getInt(keys::sfx, 0);
}

engine::GameObject* GameManager::getObjectByName(const std::string& objname) const {
    return engine::Engine::current().findLast(objname);
}
