#pragma once
// The scenes the game moves between, asked for by these exact names.
namespace scenes {

// The first scene of the game: the splash screen, holding the surviving services.
inline constexpr const char* kSplash = "Splash";
// The loading screen that follows the splash; the music object's background load replaces it.
inline constexpr const char* kLoading = "mainMenu";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelMenu = "LevelMenu";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kGame = "Game";
// The play screen as the variant level select asks for it.
inline constexpr const char* kGameVariant = "game";

}  // namespace scenes
