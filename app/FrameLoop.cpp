#include "app/FrameLoop.h"

#include <cstdio>

#include "app/StopSignals.h"
#include "engine/Log.h"

namespace app {

FrameLoop::FrameLoop(engine::Engine& engine, platform::SdlHost& host, bool headless)
    : engine_(engine), host_(host), headless_(headless), start_(host.seconds()), pacer_(start_) {}

bool FrameLoop::pass() {
    platform::SdlInput& input = host_.input();
    if (input.quitRequested() || StopSignals::received()) return false;
    input.pump([&](const engine::InputEvent& ev) { engine_.post(ev); });
    redraw_ = input.takeExposed() || redraw_;
    const int steps = pacer_.due(host_.seconds());
    for (int i = 0; i < steps; ++i) engine_.step(engine::Time::kFixedStep);
    stepped_ += steps;
    if (steps > 0 && !headless_) {
        drawn_ += engine_.render(redraw_) ? 1 : 0;
        redraw_ = false;
    }
    return true;
}

void FrameLoop::report() const {
    char line[128];
    std::snprintf(line, sizeof line, "app: %ld frame steps and %ld frames drawn in %.1f s", stepped_, drawn_,
                  host_.seconds() - start_);
    engine::log::write(line);
}

}  // namespace app
