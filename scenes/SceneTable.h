#pragma once
// Every scene of the game by name, with the code that builds it: the one table the engine loads from.
#include "engine/Engine.h"
#include "menus/SceneNames.h"

namespace scenes {

// The scene the game opens with.
inline constexpr const char* kStartScene = kSplash;

void registerAll(engine::Engine& engine);

// One builder per scene file.
void buildSplash(engine::Engine& engine);
void buildLoading(engine::Engine& engine);
void buildGame(engine::Engine& engine);
void buildMainMenu(engine::Engine& engine);
void buildSettings(engine::Engine& engine);
// Both level selects are built in LevelSelectScenes.cpp.
void buildLevelMenu(engine::Engine& engine);
void buildLevelMenu1(engine::Engine& engine);
// Parts of scenes: the rate dialog, made with the splash.
void buildRatePrompt(engine::Engine& engine);

}  // namespace scenes
