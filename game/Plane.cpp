/*
 * Measures distances, crossings, angles and overlaps of segments in double precision, with
 * tolerances where an exact comparison would fail on rounding.
 */
#include "game/Plane.h"

#include <algorithm>
#include <cmath>

namespace plane {

namespace {
constexpr double pi = 3.14159265358979323846;
// Level coordinates carry one decimal; half a level unit is well below anything a player can see.
constexpr double onLineTolerance = 0.5;

// Twice the signed area of the triangle o, a, b; divided by the length of o-a it gives the
// distance of b from that line.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return distance(p, a);
    // t is how far along a-b the nearest point lies; clamping makes a point beyond an end measure
    // to that end.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

std::optional<Point> crossingPoint(Point a, Point b, Point c, Point d) {
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double denom = rx * sy - ry * sx;
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    // Scaling by both lengths makes this a test of the angle alone, so short segments are not
    // taken for parallel. A segment without length stops here too, before the division.
    if (scale == 0 || std::abs(denom) <= 1e-9 * scale) return std::nullopt;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denom;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denom;
    constexpr double eps = 1e-9;
    if (t <= eps || t >= 1 - eps || u <= eps || u >= 1 - eps) return std::nullopt;
    return Point{a.x + t * rx, a.y + t * ry};
}

double angleDeg(Point a, Point b, Point c, Point d) {
    // remainder brings the difference into -pi to pi: directions at 170 and -170 degrees differ by
    // 340, which becomes 20.
    const double r = std::atan2(b.y - a.y, b.x - a.x) - std::atan2(d.y - c.y, d.x - c.x);
    return std::abs(std::remainder(r, 2 * pi)) * 180.0 / pi;
}

double collinearOverlap(Point a, Point b, Point c, Point d) {
    const double len = distance(a, b);
    if (len == 0 || distance(c, d) == 0) return 0;
    if (std::abs(cross(a, b, c)) / len > onLineTolerance || std::abs(cross(a, b, d)) / len > onLineTolerance) return 0;
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    // c and d become positions along a-b. With a length of 10 and positions 14 and 6, the shared
    // part runs from 6 to 10, giving 4.
    const double tc = (c.x - a.x) * ux + (c.y - a.y) * uy;
    const double td = (d.x - a.x) * ux + (d.y - a.y) * uy;
    const double lo = std::max(0.0, std::min(tc, td));
    const double hi = std::min(len, std::max(tc, td));
    return std::max(0.0, hi - lo);
}

}  // namespace plane
