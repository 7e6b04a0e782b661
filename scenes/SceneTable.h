#pragma once
// Every scene of the game by name, with the code that builds it: the one table the engine loads from.
// A new screen is a file in scenes/ defining its builder, and one line in LINKLIGHT_SCENES below.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/SceneNames.h"

namespace scenes {

// The scene the game opens with.
inline constexpr const char* kStartScene = kSplash;

// Each scene's name (game/SceneNames.h) and the builder its file defines. The variant level select asks for
// the play screen as "game": the same play screen under that name. Both level selects are built in
// LevelSelectScenes.cpp.
#define LINKLIGHT_SCENES(SCENE)         \
    SCENE(kSplash, buildSplash)         \
    SCENE(kLoading, buildLoading)       \
    SCENE(kGame, buildGame)             \
    SCENE(kGameVariant, buildGame)      \
    SCENE(kMainMenu, buildMainMenu)     \
    SCENE(kSettings, buildSettings)     \
    SCENE(kLevelMenu, buildLevelMenu)   \
    SCENE(kLevelMenuVariant, buildLevelMenu1) \
    SCENE(kRulesMenu, buildRulesMenu)   \
    SCENE(kRelaxedMenu, buildRelaxedMenu) \
    SCENE(kPlayCode, buildPlayCode)       \
    SCENE(kEditor, buildEditor)           \
    SCENE(kMyFigures, buildMyFigures)

#define LINKLIGHT_DECLARE_SCENE(name, builder) void builder(engine::Engine& engine);
LINKLIGHT_SCENES(LINKLIGHT_DECLARE_SCENE)
#undef LINKLIGHT_DECLARE_SCENE

void registerAll(engine::Engine& engine);

// The sprites the start scene shows that take longest to decode: the night background (its title's language is
// not known before the scene is built).
std::vector<std::string> startPictures();

// Parts of scenes: the rate dialog, made with the splash.
void buildRatePrompt(engine::Engine& engine);

}  // namespace scenes
