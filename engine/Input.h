#pragma once
// What the pointer, the touches and the back key did this frame. Filled from posted InputEvents at the
// start of each frame; a mouse also reports as touch 0 and a first finger also as mouse button 0.
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // window pixels, origin top-left, y down
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Takes this frame's share of the posted events out of `posted`, in order. A press released within the
// same frame would leave no frame that sees it pressed: the release, and whatever that pointer does after
// it, stay in `posted` for the next frame. Other pointers, the back key and the mouse axis are not held.
std::vector<InputEvent> takeFrameEvents(std::vector<InputEvent>& posted);

class Input {
public:
    Vec2 pointerPosition() const { return pointer_; }
    bool mouseButtonDown() const { return down_; }
    bool mouseButton() const { return held_; }
    bool mouseButtonUp() const { return up_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mouseAxis() const { return axis_; }
    bool backKeyDown() const { return back_; }
    // This frame's text input (InputEvent::Kind::Text), in the order it came.
    const std::vector<InputEvent>& textInput() const { return text_; }

    // Starts a new frame: last frame's edges and ended touches go, then the events are applied in order.
    void beginFrame(const std::vector<InputEvent>& events);

private:
    void applyPointer(const InputEvent& e);
    void applyTouch(int id, PointerPhase phase, Vec2 p);
    Touch* findTouch(int id);

    Vec2 pointer_;
    bool down_ = false, held_ = false, up_ = false, back_ = false;
    Vec2 axis_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> text_;
};

}  // namespace engine
