#include "scenes/SceneTable.h"

namespace scenes {

void registerAll(engine::Engine& engine) { engine.registerScene("Game", buildGame); }

}  // namespace scenes
