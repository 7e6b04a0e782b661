#pragma once
// The interactive game's frames, one pass at a time: the player's input, the step the elapsed time calls for,
// the drawing. The desktop runs passes in a loop of its own; the browser build runs one on each of the page's
// frames, so both step and draw alike.
#include "engine/Engine.h"
#include "platform/SdlHost.h"

namespace app {

class FrameLoop {
public:
    FrameLoop(engine::Engine& engine, platform::SdlHost& host, bool headless);

    // One pass; false once the player has asked to quit.
    bool pass();
    // Seconds to rest before the next pass, where the caller paces the passes itself.
    double rest() const { return headless_ ? 0.016 : 0.0; }

private:
    engine::Engine& engine_;
    platform::SdlHost& host_;
    bool headless_;
    double last_;
};

}  // namespace app
