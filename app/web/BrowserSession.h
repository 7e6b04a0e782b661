#pragma once
// The browser build's run: the page's frames drive the game. Each of them runs one pass of the interactive
// loop, or one fixed step of a script named in the page's address, whose log and dumps go to the console.
#include <memory>
#include <optional>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"

namespace app::web {

// Keeps the session and hands its frames to the browser; returns at once. With a script, the page runs it
// (a script that could not be read or understood ends the run at once, with status 2, like the desktop).
void handOff(std::unique_ptr<Session> session, const Options& options, std::optional<ParsedScript> script);

}  // namespace app::web
