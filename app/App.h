#pragma once
// The game's process: options, the SDL platform, the engine, then either the interactive loop or a script.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/CodeFault.h"

namespace app {

// What the game hands the application: its scenes and where to start.
struct GameHooks {
    std::function<void(engine::Engine&)> registerScenes;
    std::string startScene;
    // The screen whose first frame ends the start-up (logged as "first frame after N ms").
    std::string menuScene;
    // Makes level N (1-based) the one a start in the play screen shows.
    std::function<void(int level)> setLevel;
    // Makes a figure (a level line; with the day when it is a daily) the one the play screen shows, and the
    // scene that shows it.
    std::function<void(const std::string& line, const std::string& dailyDate)> setFigure;
    std::string playScene;
    // Keeps what is wrong with a code that came by a link, for the menu to say (the start goes there).
    std::function<void(CodeFault fault)> setLinkFault;
    std::string version;
    // The start scene's largest pictures (resource paths of sprites), decoded while the window opens.
    std::vector<std::string> firstPictures;
};

int runApp(int argc, const char* const* argv, const GameHooks& hooks);

}  // namespace app
