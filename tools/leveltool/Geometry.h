#pragma once
// Plane geometry for the level checks, in level units.
#include <optional>
#include <utility>
#include <vector>

namespace leveltool {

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

// Whether two links between points of a generated figure may both be in it, with the generators' margins over
// the checked limits: links meeting at a node open wider than the minimum angle by 3 degrees; links that cross do so
// at 34 degrees or more and a finger and 8 from every point.
bool generatedLinksFit(const std::vector<Point>& p, std::pair<int, int> e, std::pair<int, int> f);

}  // namespace leveltool
