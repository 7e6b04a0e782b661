/*
 * Judges a pair of links by one of two tests: the opening at a node they share, or else the
 * clearance and angle of their crossing, if they have one.
 */
#include "tools/leveltool/Geometry.h"

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

bool generatedLinksFit(const std::vector<Point>& p, std::pair<int, int> e, std::pair<int, int> f) {
    const int shared = (e.first == f.first || e.first == f.second) ? e.first
                       : (e.second == f.first || e.second == f.second) ? e.second : -1;
    if (shared >= 0) {
        const int u = shared == e.first ? e.second : e.first, v = shared == f.first ? f.second : f.first;
        return angleDeg(p[shared], p[u], p[shared], p[v]) >= BoardGeometry::minAngleDeg + 3;
    }
    const std::optional<Point> x = crossingPoint(p[e.first], p[e.second], p[f.first], p[f.second]);
    if (!x) return true;
    // The links' own four ends count too, so a crossing close to an end fails.
    for (const Point& q : p)
        if (distance(q, *x) < BoardGeometry::finger + 8) return false;
    const double angle = angleDeg(p[e.first], p[e.second], p[f.first], p[f.second]);
    // Folds the angle to the acute side: 150 counts as 30 and fails.
    return std::min(angle, 180 - angle) >= 34;
}

}  // namespace leveltool
