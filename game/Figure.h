#pragma once
// A figure as a share code or the daily carries it: nodes at exact positions and links between them, nothing
// else. The level line it becomes numbers the nodes 1..n in order and gets its answer path from the stroke
// finder, so a figure plays on the same board as any shipped level.
#include <optional>
#include <string>
#include <vector>

#include "game/LevelReader.h"
#include "game/LinkKind.h"

struct FigureNode {
    int x = 0, y = 0;  // tenths of a level unit, 0 .. kMaxFigureTenths
    bool operator==(const FigureNode&) const = default;
};

struct FigureLink {
    int from = 0, to = 0;  // 0-based node indices; a one-way link runs from -> to
    LinkKind kind = LinkKind::Plain;
    bool operator==(const FigureLink&) const = default;
};

struct Figure {
    std::vector<FigureNode> nodes;
    std::vector<FigureLink> links;
    bool operator==(const Figure&) const = default;
};

// What a figure may hold: well past the largest shipped level (22 nodes, 36 links) and the board's 560 units.
inline constexpr int kMaxFigureNodes = 64;
inline constexpr int kMaxFigureLinks = 128;
inline constexpr int kMaxFigureTenths = 8191;

// The figure of a level read from its line. None, with *why set, when the level is not one a figure can carry:
// problems on reading, nodes not numbered 1..n in order, a position off the tenth or out of range, a link to
// itself, or more nodes or links than a figure holds.
std::optional<Figure> figureOf(const LevelData& level, std::string* why);

// The figure's faults as a figure, whatever made it: counts out of range, a position out of range, a link end
// that is no node, a link from a node to itself. Empty when there are none.
std::string figureFault(const Figure& figure);

// The level line of a figure with the given answer path (0-based node indices), as the level file writes it.
std::string levelLineOf(const Figure& figure, const std::vector<int>& path);
