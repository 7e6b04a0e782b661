#pragma once
// How lively the play screen's ambient effects are: 1 while the player is at it, easing to 0 once they have
// left the screen alone for a while, so a still level stops changing and costs nothing to show.
#include "engine/Engine.h"

class AmbientRest {
public:
    static constexpr double kRestAfterSeconds = 8.0;  // of no input at all
    static constexpr float kEaseSeconds = 1.0f;       // to settle, and to wake again

    // Steps the level on real time and returns it; exactly 0 at rest, exactly 1 when awake.
    float step(const engine::Engine& e) {
        const float target = e.secondsSinceInput() < kRestAfterSeconds ? 1.0f : 0.0f;
        const float reach = e.time().unscaledDeltaTime() / kEaseSeconds;
        if (level_ < target) level_ = level_ + reach >= target ? target : level_ + reach;
        if (level_ > target) level_ = level_ - reach <= target ? target : level_ - reach;
        return level_;
    }

    // Settled for good until the next input: stepping changes nothing more.
    bool settled(const engine::Engine& e) const { return level_ == 0.0f && e.secondsSinceInput() >= kRestAfterSeconds; }

private:
    float level_ = 1.0f;
};
