/*
 * Shows the cues of a failed stroke by polling strokeFailed(). Each update brings its component's
 * enabled state in line with that answer, and stepsAtRest reports rest once the two agree, except
 * that a swelling ring keeps asking for steps.
 */
#include "board/FailCue.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/Settings.h"

bool strokeFailed() {
    const GameData& data = GameData::getInstance();
    return data.isfail && !data.isWin;
}

int FailLine::stepsAtRest() const {
    const auto* label = gameObject().getComponent<engine::Text>();
    return !label || label->enabled() == strokeFailed() ? kAtRest : 0;
}

int RetryPulse::stepsAtRest() const {
    const auto* ring = gameObject().getComponent<engine::Image>();
    if (!ring) return kAtRest;
    // Hidden while the stroke stands, shown while it has failed; only a swelling ring changes from step to step.
    const bool swelling = strokeFailed() && !still_;
    return ring->enabled() == strokeFailed() && !swelling ? kAtRest : 0;
}

void RetryPulse::start() { still_ = Settings::read(engine().prefs()).reduceMotion; }

void FailLine::update() {
    auto* label = gameObject().getComponent<engine::Text>();
    if (!label || label->enabled() == strokeFailed()) return;
    label->setEnabled(strokeFailed());
    const engine::Vec3 at = gameObject().localPosition();
    // Reached only when the label switches, so the place is chosen at that moment and not followed
    // afterwards.
    gameObject().setLocalPosition({at.x, engine().find("lb_ins") ? belowInstructionsY : underBoardY, at.z});
}

void RetryPulse::update() {
    auto* ring = gameObject().getComponent<engine::Image>();
    if (!ring) return;
    if (!strokeFailed()) {
        if (ring->enabled()) ring->setEnabled(false);
        // The next failure then starts its swell from the button's own size.
        t_ = 0;
        return;
    }
    if (!ring->enabled()) ring->setEnabled(true);
    // Held still, the ring stands half swollen round the button.
    if (!still_) t_ += engine().time().deltaTime();
    // k goes from 0 to 1 and back in one period: at t_ 0 the scale is 1 and the alpha 0.85; at 0.4
    // seconds, half of kPeriod, the scale is 1.12 and the alpha 0.
    const float k = still_ ? 0.5f : 0.5f - 0.5f * std::cos(2 * 3.14159265f * t_ / kPeriod);
    const float s = 1 + kSwell * k;
    gameObject().setLocalScale({s, s, 1});
    ring->color.a = 0.85f * (1 - k);
}
