#include "scenes/SceneTable.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    engine.registerScene("Game", buildGame);
    // The variant level select asks for the play screen as "game": the same play screen under that name.
    engine.registerScene("game", buildGame);
    engine.registerScene("MainMenu", buildMainMenu);
    engine.registerScene("LevelMenu", buildLevelMenu);
    engine.registerScene("LevelMenu1", buildLevelMenu1);
}

}  // namespace scenes
