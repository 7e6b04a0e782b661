#include "scenes/SceneTable.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    engine.registerScene(kSplash, buildSplash);
    engine.registerScene(kLoading, buildLoading);
    engine.registerScene(kGame, buildGame);
}

}  // namespace scenes
