#pragma once
// Plane geometry for figures, in level units: what the level checks, the generators and the editor measure with.
#include <optional>

namespace plane {

struct Point {
    double x = 0, y = 0;
};

double distance(Point a, Point b);
// Distance from p to the segment a-b (to a when the segment has no length).
double distanceToSegment(Point p, Point a, Point b);
// The point where segments a-b and c-d cross strictly inside both; none when they are parallel, only touch at
// an end, or miss each other.
std::optional<Point> crossingPoint(Point a, Point b, Point c, Point d);
// Angle between the directions a->b and c->d, 0 to 180 degrees.
double angleDeg(Point a, Point b, Point c, Point d);
// Length along which segments a-b and c-d lie on top of each other; 0 unless they are on one line.
double collinearOverlap(Point a, Point b, Point c, Point d);

}  // namespace plane
