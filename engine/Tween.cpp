/*
 * Animates floats, colours and single position axes, one step a frame. A starter appends a tween
 * stamped with the current frame; the step adds the frame's time, eases the progress, applies the
 * value and calls the callbacks. Ending a tween only marks it, whether it completed, was cancelled
 * or lost its target or owner. Marked tweens leave the list at the end of the step, so callbacks
 * can start and cancel tweens during the pass.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

float ease(Ease curve, float t) {
    // The ends are answered before the curves because OutExpo's formula reaches only about 0.999
    // at 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        // Two half curves that meet at 0.5: t 0.25 gives 0.125 and t 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        // Overshoots before it settles: t 0.5 gives about 1.09, so the animated value passes its
        // target and comes back.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}

void TweenHandle::cancel() {
    if (auto t = tween_.lock()) t->done_ = true;
}

bool TweenHandle::running() const {
    auto t = tween_.lock();
    return t && !t->done_ && !t->orphaned();
}

Tween& Tween::ownedBy(const Component& owner) {
    owner_ = Ref<const Component>(&owner);
    owned_ = true;
    return *this;
}

// An empty owner reference alone could mean "never owned" as well as "owner gone"; the flag tells
// them apart.
bool Tween::orphaned() const { return !target_.get() || (owned_ && !owner_.get()); }

Tween& Tweens::add(GameObject& target, float seconds) {
    auto t = std::make_shared<Tween>();
    t->target_ = Ref<GameObject>(&target);
    t->duration_ = seconds;
    t->bornFrame_ = time_.frameCount();
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweens::value(GameObject& target, float from, float to, float seconds) {
    Tween& t = add(target, seconds);
    t.kind_ = Tween::Kind::Value;
    t.from_ = from;
    t.to_ = to;
    return t;
}

Tween& Tweens::color(GameObject& target, Color from, Color to, float seconds) {
    Tween& t = add(target, seconds);
    t.kind_ = Tween::Kind::Colour;
    t.fromC_ = from;
    t.toC_ = to;
    return t;
}

Tween& Tweens::moveLocal(GameObject& target, Axis axis, float to, float seconds) {
    Tween& t = add(target, seconds);
    t.kind_ = Tween::Kind::Move;
    t.axis_ = axis;
    // The start is read now, not at the first step, so a move of this axis made in between is
    // overwritten.
    const Vec3 p = target.localPosition();
    t.from_ = axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.z;
    t.to_ = to;
    return t;
}

void Tweens::cancelAll(GameObject& target) {
    for (auto& t : tweens_)
        if (t->target_.get() == &target) t->done_ = true;
}

void Tweens::step() {
    // Callbacks may start new tweens; those wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Taken by index because a callback that starts a tween can reallocate the list; the tween
        // itself stays where it is.
        Tween& t = *tweens_[i];
        if (t.done_ || t.bornFrame_ == time_.frameCount()) continue;
        if (t.orphaned()) {
            t.done_ = true;
            continue;
        }
        GameObject* target = t.target_.get();
        t.elapsed_ += t.unscaled_ ? time_.unscaledDeltaTime() : time_.deltaTime();
        // Summed frame steps land a hair short of the duration; that hair is not worth another frame.
        float progress = t.duration_ <= 0 ? 1.0f : t.elapsed_ / t.duration_;
        if (progress > 1.0f - 1e-5f) progress = 1.0f;
        const float k = ease(t.ease_, progress);
        switch (t.kind_) {
            case Tween::Kind::Value: {
                const float v = progress >= 1 ? t.to_ : t.from_ + (t.to_ - t.from_) * k;
                if (t.onFloat_) t.onFloat_(v);
                break;
            }
            case Tween::Kind::Colour: {
                const Color c = progress >= 1 ? t.toC_ : Color::lerp(t.fromC_, t.toC_, k);
                if (t.onColor_) t.onColor_(c);
                break;
            }
            case Tween::Kind::Move: {
                const float v = progress >= 1 ? t.to_ : t.from_ + (t.to_ - t.from_) * k;
                // Read afresh each step so that tweens on the other axes, or other code moving
                // them, keep their effect.
                Vec3 p = target->localPosition();
                (t.axis_ == Axis::X ? p.x : t.axis_ == Axis::Y ? p.y : p.z) = v;
                target->setLocalPosition(p);
                if (t.onFloat_) t.onFloat_(v);
                break;
            }
        }
        // The update callback may have cancelled this tween through its handle; then no completion
        // follows.
        if (progress >= 1 && !t.done_) {
            t.done_ = true;
            // The update callback may have destroyed the target or the owner at once; then the tween ends silently.
            if (t.onComplete_ && !t.orphaned()) {
                auto complete = std::move(t.onComplete_);
                complete();
            }
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->done_; }), tweens_.end());
}

}  // namespace engine


