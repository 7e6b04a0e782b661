#pragma once
// Where the arrows take the board's ring, as plain geometry over the level's nodes (world positions, y up).
// Before a stroke the ring moves among all nodes: an arrow rings the nearest node that way, and each further
// press of the same arrow the next nearest that way from where the presses began, so every node is reached
// from anywhere. During a stroke it moves among the nodes joined to the current node: the one whose way is
// closest to the arrow's, and each further press of the same arrow the next closest that way, so a fan of
// links close together is reached one by one.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "game/LevelReader.h"

namespace nodeways {

struct Board {
    std::vector<engine::Vec2> nodes;                // world positions
    std::vector<std::vector<std::size_t>> joined;   // each node's linked nodes, each once
};

// Each of the first `count` nodes' linked nodes, from the level's links that are built.
std::vector<std::vector<std::size_t>> joinedOf(const LevelData& level, std::size_t count);

// The node the ring starts on before a stroke: the first in reading order.
std::optional<std::size_t> firstNode(const Board& board);

// Where `arrow` takes the ring from `ringed`. `current` is the stroke's node, none before it starts;
// `again` says the last arrow pressed was this one, and `began` is where the ring was at the first press of
// that run (the same as `ringed` when not `again`). None when nothing lies that way.
std::optional<std::size_t> next(const Board& board, std::optional<std::size_t> current, std::size_t began, std::size_t ringed,
                                engine::NavKey arrow, bool again);

}  // namespace nodeways
