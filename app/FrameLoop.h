#pragma once
// The interactive game's frames, one pass at a time: the player's input, the fixed steps that have fallen
// due on the wall clock, and a drawing when something visible changed. The desktop rests between passes
// itself; the browser build runs one pass on each of the page's frames, so both step and draw alike.
#include <vector>

#include "app/FramePacer.h"
#include "engine/Engine.h"
#include "platform/SdlHost.h"

namespace app {

class FrameLoop {
public:
    // The longest rest on the desktop: a service may answer from another thread, which does not wake the loop.
    static constexpr int kMostStepsAtRest = 30;

    // `mostStepsAtRest`: the most fixed steps a rest may sleep through at once.
    FrameLoop(engine::Engine& engine, platform::SdlHost& host, bool headless, int mostStepsAtRest = kMostStepsAtRest);

    // One pass; false once the player has asked to quit, or a stop signal came.
    bool pass();
    // Seconds until the next step must run: steps that change nothing are slept through and run with it.
    double untilNext() const { return pacer_.untilNext(host_.seconds()); }
    // How hard the loop worked, as one log line, for anyone measuring it.
    void report() const;

private:
    engine::Engine& engine_;
    platform::SdlHost& host_;
    bool headless_;
    int mostStepsAtRest_;
    double start_;
    FramePacer pacer_;
    bool redraw_ = true;
    // The steps the engine said, after the last pass, would change nothing, and the window size then.
    int promisedRest_ = 0;
    struct {
        int w = 0, h = 0;
    } shownSize_;
    long stepped_ = 0, drawn_ = 0, passes_ = 0;
    std::vector<engine::InputEvent> events_;  // this pass's input, posted after the steps it came after
};

}  // namespace app
