// Linklight: the game's scenes handed to the SDL platform.
#include "game/GameData.h"
#include "platform/App.h"
#include "scenes/SceneTable.h"

int main(int argc, char** argv) {
    platform::GameHooks hooks;
    hooks.registerScenes = scenes::registerAll;
    hooks.startScene = scenes::kStartScene;
    hooks.setLevel = [](int level) { GameData::getInstance().cLevel = level - 1; };
    hooks.version = LINKLIGHT_VERSION;
    return platform::runApp(argc, argv, hooks);
}
