#pragma once
// A failed stroke says what happened until the board is built again: the line under the board ("That link
// is already drawn: tap Retry") shows, and a ring behind the retry button pulses. Both only read the
// stroke's state, so the rules leave the board exactly as they would without them.
#include "engine/Component.h"

// On the line's label: shown while the stroke has failed (and the level is not won). On the first level the
// instructions hold the place under the board, so the line stands below them.
class FailLine : public engine::ComponentOf<FailLine> {
public:
    float underBoardY = 0;         // canvas pixels
    float belowInstructionsY = 0;  // while "lb_ins" shows
    // Its update changes something only when the label does not yet show the stroke's state.
    int stepsAtRest() const override;

protected:
    void update() override;
};

// On the ring's picture behind the retry button: pulses while the stroke has failed; with reduced motion it
// shows without swelling.
class RetryPulse : public engine::ComponentOf<RetryPulse> {
public:
    static constexpr float kPeriod = 0.8f;  // seconds of one swell
    static constexpr float kSwell = 0.12f;  // how much wider than the button the ring grows
    // Pulsing while the stroke has failed; hidden and still otherwise.
    int stepsAtRest() const override;

protected:
    void start() override;
    void update() override;

private:
    float t_ = 0;
    bool still_ = false;
};

// The stroke has failed and the level is not won: what both cues show for.
bool strokeFailed();
