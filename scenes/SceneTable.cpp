#include "scenes/SceneTable.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    engine.registerScene(kSplash, buildSplash);
    engine.registerScene(kLoading, buildLoading);
    engine.registerScene(kGame, buildGame);
    // The variant level select asks for the play screen as "game": the same play screen under that name.
    engine.registerScene(kGameVariant, buildGame);
    engine.registerScene(kMainMenu, buildMainMenu);
    engine.registerScene(kSettings, buildSettings);
    engine.registerScene(kLevelMenu, buildLevelMenu);
    engine.registerScene("LevelMenu1", buildLevelMenu1);
}

}  // namespace scenes
