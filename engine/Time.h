#pragma once
// Frame time as the caller hands it over: step(dt) gets a fixed 1/60 s, in the game (whose loop runs the
// steps due on the wall clock) as in tests and scripts. Nothing reads a clock of its own.

namespace engine {

class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    float deltaTime() const { return delta_; }           // scaled by the time scale
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }                // game time: the sum of scaled deltas
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frames_; }

    void advance(float dt) {
        unscaledDelta_ = dt;
        delta_ = dt * timeScale_;
        unscaledTime_ += dt;
        time_ += delta_;
        ++frames_;
    }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    long frames_ = 0;
};

}  // namespace engine
