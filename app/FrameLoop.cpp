#include "app/FrameLoop.h"

#include <algorithm>

namespace app {

FrameLoop::FrameLoop(engine::Engine& engine, platform::SdlHost& host, bool headless)
    : engine_(engine), host_(host), headless_(headless), last_(host.seconds()) {}

bool FrameLoop::pass() {
    platform::SdlInput& input = host_.input();
    input.pump([&](const engine::InputEvent& ev) { engine_.post(ev); });
    if (input.quitRequested()) return false;
    const double now = host_.seconds();
    // A long stall (a dragged window, a debugger, a hidden tab) counts as one slow frame, not a jump in time.
    const float dt = static_cast<float>(std::min(0.1, now - last_));
    last_ = now;
    engine_.step(dt);
    if (!headless_) engine_.render();
    return true;
}

}  // namespace app
