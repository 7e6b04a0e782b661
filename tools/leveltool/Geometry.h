#pragma once
// Plane geometry for the level checks and the generators, in level units: the game's own (game/Plane.h), and
// the generators' margins over it.
#include <utility>
#include <vector>

#include "game/Plane.h"

namespace leveltool {

using plane::Point;
using plane::angleDeg;
using plane::collinearOverlap;
using plane::crossingPoint;
using plane::distance;
using plane::distanceToSegment;

// Whether two links between points of a generated figure may both be in it, with the generators' margins over
// the checked limits: links meeting at a node open wider than the minimum angle by 3 degrees; links that cross do so
// at 34 degrees or more and a finger and 8 from every point.
bool generatedLinksFit(const std::vector<Point>& p, std::pair<int, int> e, std::pair<int, int> f);

}  // namespace leveltool
