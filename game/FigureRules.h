#pragma once
// The rules a figure's drawing keeps so that a finger can play it: the board's sizes, and where a drawing breaks
// them. The level tool's check of the shipped levels and the editor's marks both come from here.
#include <utility>
#include <vector>

#include "game/Plane.h"

// Board geometry in level units (one level unit is 0.015 world units).
struct BoardGeometry {
    static constexpr double boardWidth = 560.0;   // the "chessboard" sprite, 8.4 world units
    static constexpr double boardHeight = 533.3;  // 8.0 world units
    static constexpr double margin = 50.0;        // node centres stay this far inside the board after centring
    static constexpr double finger = 82.0;        // about 9 mm on a 6-inch portrait phone
    static constexpr double pressRadius = 36.7;   // the node collider, 0.55 world units
    static constexpr double minAngleDeg = 25.0;
    static constexpr double minCrossingAngleDeg = 30.0;
    // The room a drawing has, centred on the board.
    static constexpr double roomWidth = boardWidth - 2 * margin;
    static constexpr double roomHeight = boardHeight - 2 * margin;
};

// A drag along a link with the finger this far off the line (3 mm on a 64 mm wide portrait screen, 8.64 world
// units across) must still press only the link's own two nodes.
inline constexpr double fingerSlack = 27.0;

struct GeometryFault {
    enum class Kind {
        NodesClose,        // nodes[0], nodes[1] closer than a finger; measure: their distance
        LinkOverNode,      // links[0] passes inside nodes[0]'s press radius; measure: the distance
        NodeNearLink,      // nodes[0] within half a finger of links[0]
        NodeInDragSlack,   // nodes[0] within a finger's slack of links[0]'s press radius
        LinksOverlap,      // links[0], links[1] on one line; measure: the length they share
        LinksMeetNarrow,   // links[0], links[1] meet at nodes[0]; measure: the angle
        CrossingNearNode,  // links[0], links[1] cross near nodes[0]; measure: the distance
        CrossingShallow,   // links[0], links[1] cross; measure: the angle
        DrawingTooLarge,   // measure, other: the drawing's width and height
    };
    Kind kind;
    int nodes[2] = {-1, -1};  // 0-based
    int links[2] = {-1, -1};  // 0-based, in the order given
    double measure = 0, other = 0;
};

// Every broken rule of a drawing: node positions in level units, links as 0-based node pairs. A link from a node
// to itself or naming a missing node is passed over, and two links between the same nodes are not measured
// against each other: those are faults of the figure, not of its drawing. The faults come node pairs first, then nodes against links, then
// link pairs, then the drawing's size.
std::vector<GeometryFault> geometryFaults(const std::vector<plane::Point>& nodes, const std::vector<std::pair<int, int>>& links);
