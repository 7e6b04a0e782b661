#pragma once
// Every scene of the game by name, with the code that builds it: the one table the engine loads from.
#include "engine/Engine.h"

namespace scenes {

// The scene the game opens with.
inline constexpr const char* kStartScene = "Game";

void registerAll(engine::Engine& engine);

// One builder per scene file.
void buildGame(engine::Engine& engine);

}  // namespace scenes
