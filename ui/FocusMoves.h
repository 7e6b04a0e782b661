#pragma once
// Where the focus goes among stops laid out on the screen (window pixels, y down): the arrows' way and
// Tab's reading order. Plain geometry, so the rules read and test apart from any screen.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace ui::focus {

// The way an arrow points on the screen: y grows downwards. {0, 0} for the keys that are no arrows.
engine::Vec2 directionOf(engine::NavKey key);

// The stop an arrow leads to from stop `from`: among the stops that way (sharing its row or column, else
// within half a right angle of the arrow), the nearest, a step aside from the row or column counting twice
// (so a grid moves along its rows and columns). None when no stop lies that way.
std::optional<std::size_t> towards(const std::vector<engine::Rect>& stops, std::size_t from, engine::NavKey arrow);

// Every stop on the arrow's side of `from`, however far aside, nearest first as `towards` counts it.
std::vector<std::size_t> onSide(const std::vector<engine::Rect>& stops, std::size_t from, engine::NavKey arrow);

// The points (the board's joined nodes) whose way from `from` lies within a right angle of the arrow's,
// the closest way first, the nearer first on a tie.
std::vector<std::size_t> byWay(engine::Vec2 from, const std::vector<engine::Vec2>& points, engine::NavKey arrow);

// The stops' indices in reading order: rows from the top, each row from the left. Stops whose centres lie
// within half the height of the row's first stop (points: at its height) share its row.
std::vector<std::size_t> readingOrder(const std::vector<engine::Rect>& stops);

}  // namespace ui::focus
