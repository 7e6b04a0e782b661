#include "engine/Input.h"

#include <algorithm>

namespace engine {

std::vector<InputEvent> takeFrameEvents(std::vector<InputEvent>& posted) {
    std::vector<InputEvent> now, later;
    std::vector<int> pressed, held;  // pointers pressed in this frame; pointers whose rest waits
    auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (const InputEvent& e : posted) {
        if (e.kind != InputEvent::Kind::Pointer) {
            now.push_back(e);
            continue;
        }
        const int id = std::max(0, e.touchId);  // the mouse is touch 0
        // A pointer pressed in this frame keeps its press position for the frame: its moves and its release
        // wait for the next, so a quick tap is a press then a release and a flick starts where it touched.
        const bool follows = e.phase != PointerPhase::Down;
        if (has(held, id) || (follows && has(pressed, id))) {
            if (!has(held, id)) held.push_back(id);
            later.push_back(e);
            continue;
        }
        if (e.phase == PointerPhase::Down) pressed.push_back(id);
        now.push_back(e);
    }
    posted = std::move(later);
    return now;
}

void Input::beginFrame(const std::vector<InputEvent>& events) {
    down_ = up_ = back_ = false;
    axis_ = {};
    text_.clear();
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Back: back_ = true; break;
            case InputEvent::Kind::MouseAxis: axis_ = axis_ + Vec2{e.dx, e.dy}; break;
            case InputEvent::Kind::Pointer: applyPointer(e); break;
            case InputEvent::Kind::Text: text_.push_back(e); break;
        }
    }
}

void Input::applyPointer(const InputEvent& e) {
    const Vec2 p{e.x, e.y};
    const bool primary = e.touchId <= 0;  // the mouse and the first finger drive the pointer
    if (primary) {
        pointer_ = p;
        switch (e.phase) {
            case PointerPhase::Down:
                down_ = true;
                held_ = true;
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                if (held_) up_ = true;
                held_ = false;
                break;
            case PointerPhase::Move: break;
        }
    }
    // The mouse moving with no button held is no touch.
    const int id = e.touchId < 0 ? 0 : e.touchId;
    if (e.touchId < 0 && e.phase == PointerPhase::Move && !findTouch(0)) return;
    applyTouch(id, e.phase, p);
}

Touch* Input::findTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Input::applyTouch(int id, PointerPhase phase, Vec2 p) {
    Touch* t = findTouch(id);
    switch (phase) {
        case PointerPhase::Down:
            if (!t) {
                touches_.push_back(Touch{id, p, {}, TouchPhase::Began});
                return;
            }
            t->deltaPosition = t->deltaPosition + (p - t->position);
            t->position = p;
            return;
        case PointerPhase::Move:
            if (!t) return;
            t->deltaPosition = t->deltaPosition + (p - t->position);
            t->position = p;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!t) return;
            t->deltaPosition = t->deltaPosition + (p - t->position);
            t->position = p;
            t->phase = phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return;
    }
}

}  // namespace engine
