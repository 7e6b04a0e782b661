#pragma once
// Tweens: a float, a colour or one axis of a local position animated over a duration. Every tween belongs
// to a target object and ends silently when the target is destroyed; several run side by side on one target.
// A tween started on behalf of a component (a fade, a panel slide) can also be owned by it: it then ends
// silently when that component goes too, so its callbacks never reach a component that is gone.
// A tween takes its first step on the frame after it was started, so a 1 s tween ends 60 frames later at 60 fps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Component;
class GameObject;
class Time;
class Tween;

// Names a started tween without keeping it alive; safe to keep and use after the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    // Ends the tween silently (no further step, no completion); nothing when it has already ended.
    void cancel();
    // Started and not yet completed, cancelled or ended with its target or owner.
    bool running() const;

private:
    friend class Tween;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    std::weak_ptr<Tween> tween_;
};

enum class Ease { Linear, OutExpo, InOutQuad, OutBack };
// The curve as a pure function of t in 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float ease(Ease curve, float t);

enum class Axis { X, Y, Z };

class Tween : public std::enable_shared_from_this<Tween> {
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
    // The completion called with an argument fixed now (the scene a closing fade goes on to).
    Tween& onComplete(std::function<void(const std::string&)> f, std::string argument) {
        onComplete_ = [f = std::move(f), argument = std::move(argument)] {
            if (f) f(argument);
        };
        return *this;
    }
    // The tween also ends silently when this component is removed or destroyed, or its object is.
    Tween& ownedBy(const Component& owner);
    TweenHandle handle() { return TweenHandle(weak_from_this()); }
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
    friend class TweenHandle;
    // The target or the owner is gone: the tween ends without another callback.
    bool orphaned() const;
    enum class Kind { Value, Colour, Move };
    Kind kind_ = Kind::Value;
    Ref<GameObject> target_;
    Ref<const Component> owner_;
    bool owned_ = false;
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
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
