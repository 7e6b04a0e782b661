#pragma once
// The service hub: a plain object created on first use that lives for the rest of the process. It loads
// the saved progress into the game state each time the main menu or the level select opens.
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"

class GameManager {
public:
    static GameManager& getInstance();

    // The progress load: language, then every level's score and stars, the furthest level, the switches.
    void init();
    // The last active object with exactly this name, in the engine's enumeration order.
    engine::GameObject* getObjectByName(const std::string& objname) const;

    engine::Ref<engine::GameObject> music;  // looked up once, when the hub is made
    bool isAuthored = false;

private:
    GameManager() = default;
    void initLocalize();
};
