#pragma once
// Tweens: a float, a colour or one axis of a local position animated over a duration. Every tween belongs
// to a target object and ends silently when the target is destroyed; several run side by side on one target.
// A tween takes its first step on the frame after it was started, so a 1 s tween ends 60 frames later at 60 fps.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class Time;

enum class Ease { Linear, OutExpo, InOutQuad, OutBack };
// The curve as a pure function of t in 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float ease(Ease curve, float t);

enum class Axis { X, Y, Z };

class Tween {
public:
    Tween& onUpdate(std::function<void(float)> f) {
        onFloat_ = std::move(f);
        return *this;
    }
    Tween& onUpdateColor(std::function<void(Color)> f) {
        onColor_ = std::move(f);
        return *this;
    }
    Tween& onComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    // Runs on unscaled time, so it moves while the time scale is 0.
    Tween& ignoreTimeScale(bool on = true) {
        unscaled_ = on;
        return *this;
    }

private:
    friend class Tweens;
    enum class Kind { Value, Colour, Move };
    Kind kind_ = Kind::Value;
    Ref<GameObject> target_;
    float from_ = 0, to_ = 0;
    Color fromC_, toC_;
    Axis axis_ = Axis::X;
    float duration_ = 0, elapsed_ = 0;
    long bornFrame_ = 0;
    Ease ease_ = Ease::OutExpo;
    bool unscaled_ = false;
    bool done_ = false;
    std::function<void(float)> onFloat_;
    std::function<void(Color)> onColor_;
    std::function<void()> onComplete_;
};

class Tweens {
public:
    explicit Tweens(const Time& time) : time_(time) {}
    // The returned tween may be configured at once; do not keep the reference.
    Tween& value(GameObject& target, float from, float to, float seconds);
    Tween& color(GameObject& target, Color from, Color to, float seconds);
    // Moves one axis of the target's local position from where it is now.
    Tween& moveLocal(GameObject& target, Axis axis, float to, float seconds);
    void cancelAll(GameObject& target);
    size_t running() const { return tweens_.size(); }

    // One step of every tween, in the order they were started.
    void step();

private:
    Tween& add(GameObject& target, float seconds);
    const Time& time_;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
