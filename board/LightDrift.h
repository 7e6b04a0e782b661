#pragma once
// Soft lights drifting up behind the board: every child sprite rises at its own pace, sways a little and
// fades in and out, and starts again at the bottom once it has left the top of the view. Left alone, the
// lights fade away and stand still until the player touches the screen again.
#include "board/AmbientRest.h"
#include "engine/Component.h"

class LightDrift : public engine::ComponentOf<LightDrift> {
public:
    float bottom = -8.0f, top = 8.0f;  // world y where a light starts and where it leaves
    float sway = 0.25f;                // world units either side of its lane

    // Faded away, the lights stand still.
    int stepsAtRest() const override { return rest_.settled(engine()) ? kAtRest : 0; }

protected:
    void update() override;

private:
    AmbientRest rest_;
};
