#pragma once
// The interactive game's frames, one pass at a time: the player's input, the fixed steps that have fallen
// due on the wall clock, and a drawing when something visible changed. The desktop rests between passes
// itself; the browser build runs one pass on each of the page's frames, so both step and draw alike.
#include "app/FramePacer.h"
#include "engine/Engine.h"
#include "platform/SdlHost.h"

namespace app {

class FrameLoop {
public:
    FrameLoop(engine::Engine& engine, platform::SdlHost& host, bool headless);

    // One pass; false once the player has asked to quit, or a stop signal came.
    bool pass();
    // Seconds until the next step falls due.
    double untilNext() const { return pacer_.untilNext(host_.seconds()); }
    // How hard the loop worked, as one log line, for anyone measuring it.
    void report() const;

private:
    engine::Engine& engine_;
    platform::SdlHost& host_;
    bool headless_;
    double start_;
    FramePacer pacer_;
    bool redraw_ = true;
    long stepped_ = 0, drawn_ = 0;
};

}  // namespace app
