#include "app/FrameLoop.h"

#include <algorithm>
#include <cstdio>

#include "app/StopSignals.h"
#include "engine/Log.h"

namespace app {

FrameLoop::FrameLoop(engine::Engine& engine, platform::SdlHost& host, bool headless, int mostStepsAtRest)
    : engine_(engine), host_(host), headless_(headless), mostStepsAtRest_(mostStepsAtRest), start_(host.seconds()),
      pacer_(start_) {}

bool FrameLoop::pass() {
    platform::SdlInput& input = host_.input();
    if (input.quitRequested() || StopSignals::received()) return false;
    events_.clear();
    input.pump([&](const engine::InputEvent& ev) { events_.push_back(ev); });
    redraw_ = input.takeExposed() || redraw_;
    const int steps = pacer_.due(host_.seconds());
    const std::uint64_t calls = engine_.queuedCallsRun();
    const engine::View& view = engine_.view();
    const bool sameSize = view.screenWidth == shownSize_.w && view.screenHeight == shownSize_.h;
    // Steps the loop slept through, or missed in a stall, came before the input that has just arrived.
    for (int i = 1; i < steps; ++i) engine_.step(engine::Time::kFixedStep);
    for (const engine::InputEvent& ev : events_) engine_.post(ev);
    if (steps > 0) engine_.step(engine::Time::kFixedStep);
    stepped_ += steps;
    ++passes_;
    // Each step was one the engine said would leave the screen as it was, and nothing came from outside them
    // (input, a service's answer, a new window size): the frame is the one shown, not made again to compare.
    const bool unchanged = steps <= promisedRest_ && events_.empty() && sameSize && engine_.queuedCallsRun() == calls;
    if (steps > 0 && !headless_ && (redraw_ || !unchanged)) {
        if (engine_.render(redraw_)) ++drawn_;
        redraw_ = false;
    }
    shownSize_ = {view.screenWidth, view.screenHeight};
    promisedRest_ = redraw_ ? 0 : engine_.stepsAtRest(engine::Component::kAtRest);
    pacer_.rest(std::min(promisedRest_, mostStepsAtRest_));
    return true;
}

void FrameLoop::report() const {
    char line[128];
    std::snprintf(line, sizeof line, "app: %ld frame steps and %ld frames drawn in %.1f s, %ld passes", stepped_,
                  drawn_, host_.seconds() - start_, passes_);
    engine::log::write(line);
}

}  // namespace app
