#pragma once
// The result and hint panels rest out of sight at local vertical 670 and slide to 0 to show, over one
// second with the ease-out-exponential curve. Only the vertical coordinate moves.
#include <functional>

#include "engine/Component.h"

namespace panelslide {

inline constexpr float kShownY = 0;
inline constexpr float kHiddenY = 670;
inline constexpr float kSeconds = 1;

// The curve covers the last sixteenth of the way in the slide's last 0.6 s, slowing all the while: from
// there on the panel looks at rest, and a press on its buttons is kept for the moment it lands (or, sliding
// out, the screen behind it is free again). The second press of a double tap comes within 0.3 s of the first,
// when the panel is still an eighth of the way or more from rest, and is still refused. The reach is a share of
// the way, not a few pixels: the panel comes within 2 window pixels of rest only 0.84 s (a view 640 pixels high)
// to 0.98 s (1700 high) into the slide, long after players take it for landed (0.5 s in it is 21 to 55 pixels off).
inline constexpr float kPressReach = kHiddenY / 16;

// Slides the panel's object to `toY`; `done` runs at the end, unless the panel has gone with its scene.
void slide(engine::Component& panel, float toY, std::function<void()> done);

// The panel's object lies within kPressReach of `restY`.
bool near(const engine::Component& panel, float restY);
// Sliding in (neither shown nor free to slide yet) and near enough to rest that a press on it counts.
bool landing(const engine::Component& panel, bool isShowed, bool canShow);

// A press taken while its panel is still on its way: run once, when the panel is at rest.
class HeldPress {
public:
    void hold(std::function<void()> press) { press_ = std::move(press); }
    // Holds `press` when `later`, else runs it now.
    void runOrHold(bool later, std::function<void()> press);
    bool held() const { return static_cast<bool>(press_); }
    // Runs the held press, if any, and forgets it.
    void release();

private:
    std::function<void()> press_;
};

}  // namespace panelslide
