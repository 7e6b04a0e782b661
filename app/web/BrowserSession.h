#pragma once
// The browser build's run: the page's frames drive the game. Each of them runs one pass of the interactive
// loop, or one fixed step of a script named in the page's address, whose log and dumps go to the console.
#include <memory>

#include "app/Options.h"
#include "engine/Engine.h"
#include "platform/SdlHost.h"

namespace app::web {

// Keeps the host and the engine and hands the frames to the browser; returns at once.
void handOff(std::unique_ptr<platform::SdlHost> host, std::unique_ptr<engine::Engine> engine, const Options& options);

}  // namespace app::web
