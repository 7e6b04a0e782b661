#pragma once
// Play without a pointer, on every screen: the arrow keys (a gamepad's d-pad) move a ring among the controls
// a press could reach, in the way pressed; Tab and Shift+Tab (its shoulder buttons) go through them in
// reading order; Enter, Space (its A button) press the one in the ring. The back key stays the engine's.
// Reachable is what a tap would reach, so an open dialog's shade keeps the focus inside the dialog, a
// sliding panel's backdrop inside the panel, and a page turned out of the view takes none.
//
// The focus is one object over every screen (`keyFocus`, made with the texts at the start and kept across
// scenes), with its ring on a canvas at Layers::focus. The ring shows from the first focus key on and goes
// while the pointer is used; that first key only shows it (on the screen's first stop), so a stray key
// presses nothing. Once shown, a new screen or an open dialog gets the ring on its first stop at once.
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "ui/Kit.h"

namespace ui {

// A part of a screen that takes the focus keys itself while it has the focus (the board, whose arrows move
// among its nodes): one stop among the controls for Tab and for the arrows coming from them.
class KeyStop : public engine::Component {
public:
    // Its area in window pixels while a press could reach it; none otherwise.
    virtual std::optional<engine::Rect> area() const = 0;
    // Where the ring goes within the area (window pixels).
    virtual engine::Rect ringRect() const { return area().value_or(engine::Rect{}); }
    // An arrow or the press while it has the focus (Tab never comes here).
    virtual void onKey(engine::NavKey key) = 0;
    // Takes the focus before any control when the ring comes to its screen.
    virtual bool leads() const { return false; }
};

// Marks the control the ring comes to first on its screen (the main menu's play button); without one, the
// first in reading order.
class FirstFocus : public engine::ComponentOf<FirstFocus> {};

class KeyFocus : public engine::ComponentOf<KeyFocus> {
public:
    engine::Ref<engine::Image> ring;
    // The object in the ring; none while the ring is hidden.
    engine::GameObject* focused() const { return shown_ ? on_.get() : nullptr; }
    // The ring in its place changes nothing until something else moves.
    int stepsAtRest() const override { return settled_ ? kAtRest : 0; }

protected:
    void awake() override;
    void update() override;

private:
    struct Stop {
        engine::GameObject* object = nullptr;
        KeyStop* keys = nullptr;  // a part taking the keys itself
        engine::Rect rect;        // where the arrows and reading order place it
    };
    std::vector<Stop> stops() const;
    // The stop the focus is on, as it is now; none when it cannot be reached any more.
    std::optional<Stop> current() const;
    Stop first(const std::vector<Stop>& all) const;
    void handle(engine::NavKey key);
    void moveTo(const Stop& stop);
    // The ring round the focused stop, or hidden; true when it changed.
    bool placeRing();

    engine::Ref<engine::GameObject> on_;
    engine::Ref<KeyStop> onKeys_;
    bool shown_ = false;
    bool settled_ = true;
};

// Makes the focus and its ring, kept across scenes; once per run, at the start.
KeyFocus& keyFocus(const Kit& kit);

}  // namespace ui
