#pragma once
// The result and hint panels rest out of sight at local vertical 670 and slide to 0 to show, over one
// second with the ease-out-exponential curve. Only the vertical coordinate moves.
#include <functional>

#include "engine/Component.h"

namespace panelslide {

inline constexpr float kShownY = 0;
inline constexpr float kHiddenY = 670;
inline constexpr float kSeconds = 1;

// Slides the panel's object to `toY`; `done` runs at the end, unless the panel has gone with its scene.
void slide(engine::Component& panel, float toY, std::function<void()> done);

}  // namespace panelslide
