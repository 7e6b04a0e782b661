#pragma once
// The board's state colours, in one place: the node and link rules tint with them, artgen paints the pictures
// that show the board in them, and the tests expect them. State 0 keeps the template's own colour.
#include "engine/Math.h"

namespace tints {

inline constexpr engine::Color visited{0.2f, 0.6f, 0.8f, 1};  // a visited node (state 1) and a lit link (state 1)
inline constexpr engine::Color current{0, 1, 0, 1};           // the node the last move reached (state 2)
inline constexpr engine::Color failed{1, 0, 0, 1};            // a link pressed for a second travel (state 2)

}  // namespace tints
