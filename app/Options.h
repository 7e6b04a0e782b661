#pragma once
// The command line of the game.
#include <optional>
#include <string>

#include "game/CodeFault.h"

namespace app {

struct Options {
    bool headless = false;
    std::string script;   // run this script with fixed-step time, then exit
    std::string dataDir;  // where prefs.db lives; empty: the player's data folder
    std::string lang;     // language code overriding the device's
    std::string logFile;
    std::string scene;    // start in this scene after the start-up scene's services exist
    int level = 0;        // the level shown as N (1-based); 0: not given
    // --play CODE or --daily DATE: the level line of the figure to play, and the day when it is a daily.
    std::string figureLine;
    std::string dailyDate;
    // --link CODE, a code from a page's address, that holds no figure to play: the start goes to the menu, which
    // says what is wrong with it.
    CodeFault linkFault = CodeFault::None;
    std::string resources;  // the game's resources; empty: beside the executable, then under the install prefix
    // The window (or headless canvas) in pixels; 0: a window fitting the screen, a 720 x 1280 canvas.
    int width = 0, height = 0;
    bool fullscreen = false;
    bool version = false, help = false;
};

// None, with *error set to one line, when the command line cannot be understood.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string* error);
extern const char* const kUsage;

}  // namespace app
