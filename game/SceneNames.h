#pragma once
// The scenes the game moves between, asked for by these exact names.
#include "game/Packs.h"

namespace scenes {

// The first scene of the game: the splash screen, holding the surviving services.
inline constexpr const char* kSplash = "Splash";
// The loading screen that follows the splash; the music object's background load replaces it.
inline constexpr const char* kLoading = "mainMenu";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelMenu = "LevelMenu";
inline constexpr const char* kSettings = "Settings";
// The variant level select, reached with --scene.
inline constexpr const char* kLevelMenuVariant = "LevelMenu1";
inline constexpr const char* kGame = "Game";
// The play screen as the variant level select asks for it.
inline constexpr const char* kGameVariant = "game";
// The figure editor, and the page of the player's own figures.
inline constexpr const char* kEditor = "Editor";
inline constexpr const char* kMyFigures = "MyFigures";
// The level select of the pack of new rules.
inline constexpr const char* kRulesMenu = "RulesMenu";
// The relaxed game's level select: the campaign's levels, no timer, its own solved marks.
inline constexpr const char* kRelaxedMenu = "RelaxedMenu";
// Where a share code is typed or pasted to play its figure.
inline constexpr const char* kPlayCode = "PlayCode";

// The level select the play screen of a pack leads back to.
inline const char* levelSelectOf(const LevelPack& pack) { return &pack == &packs::rules ? kRulesMenu : kLevelMenu; }
// Where the play screen's level-select button and the back key lead: the editor after its test play, the
// relaxed game's level select, or the playing pack's.
inline const char* levelSelectOf(const GameData& data) {
    return data.testPlay ? kEditor : data.relaxed ? kRelaxedMenu : levelSelectOf(data.playing());
}

}  // namespace scenes
