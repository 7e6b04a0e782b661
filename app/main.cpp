// Linklight: the game's scenes handed to the application.
#include "game/GameData.h"
#include "app/App.h"
#include "game/SceneNames.h"
#include "scenes/SceneTable.h"

int main(int argc, char** argv) {
    app::GameHooks hooks;
    hooks.registerScenes = scenes::registerAll;
    hooks.startScene = scenes::kStartScene;
    hooks.menuScene = scenes::kMainMenu;
    // Levels count from 1 here but from 0 in cLevel, so level 1 is stored as 0.
    hooks.setLevel = [](int level) { GameData::getInstance().cLevel = level - 1; };
    hooks.setFigure = [](const std::string& line, const std::string& dailyDate) {
        GameData& data = GameData::getInstance();
        data.figureLine = line;
        data.dailyDate = dailyDate;
        // Clears any index an earlier setLevel left, so it cannot stay beside the new figure line;
        // 0 is what setLevel(1) stores.
        data.cLevel = 0;
    };
    hooks.playScene = scenes::kGame;
    hooks.setLinkFault = [](CodeFault fault) { GameData::getInstance().linkFault = fault; };
    hooks.version = LINKLIGHT_VERSION;
    hooks.firstPictures = scenes::startPictures();
    return app::runApp(argc, argv, hooks);
}
