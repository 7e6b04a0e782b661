/*
 * Measures a drawing and lists the places where it is too tight or too large for a finger. Node
 * pairs, nodes against links, link pairs and the overall extent are checked in turn, all appending
 * to one list. The bounds are strict, so a value exactly on a limit does not break that rule.
 * Links with unusable ends are skipped before their indices reach the point list.
 */
#include "game/FigureRules.h"

#include <algorithm>

using plane::Point;
using G = BoardGeometry;
using Kind = GeometryFault::Kind;

std::vector<GeometryFault> geometryFaults(const std::vector<Point>& p, const std::vector<std::pair<int, int>>& links) {
    std::vector<GeometryFault> out;
    const int n = static_cast<int>(p.size());
    if (n == 0) return out;
    auto at = [&](int v) { return p[static_cast<std::size_t>(v)]; };

    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (const double d = plane::distance(at(a), at(b)); d < G::finger) out.push_back({Kind::NodesClose, {a, b}, {-1, -1}, d});

    const int m = static_cast<int>(links.size());
    auto link = [&](int k) { return links[static_cast<std::size_t>(k)]; };
    auto measured = [&](int k) {
        const auto [a, b] = link(k);
        return a != b && a >= 0 && b >= 0 && a < n && b < n;
    };
    // The ends in ascending order, so 1-3 and 3-1 give the same key.
    auto key = [&](int k) {
        const auto [a, b] = link(k);
        return std::pair{std::min(a, b), std::max(a, b)};
    };

    // The bands run from worst to mildest, and a node gets at most one fault per link: under 36.7
    // the link passes over it, under 41 it is too near, under 63.7 it lies in the drag slack. A
    // distance of 40 is thus NodeNearLink alone.
    for (int k = 0; k < m; ++k) {
        if (!measured(k)) continue;
        const auto [a, b] = link(k);
        for (int c = 0; c < n; ++c) {
            if (c == a || c == b) continue;
            const double d = plane::distanceToSegment(at(c), at(a), at(b));
            if (d < G::pressRadius)
                out.push_back({Kind::LinkOverNode, {c, -1}, {k, -1}, d});
            else if (d < G::finger / 2)
                out.push_back({Kind::NodeNearLink, {c, -1}, {k, -1}, d});
            else if (d < G::pressRadius + fingerSlack)
                out.push_back({Kind::NodeInDragSlack, {c, -1}, {k, -1}, d});
        }
    }

    for (int k = 0; k < m; ++k) {
        if (!measured(k)) continue;
        for (int l = k + 1; l < m; ++l) {
            if (!measured(l) || key(k) == key(l)) continue;
            const auto [k1, k2] = link(k);
            const auto [l1, l2] = link(l);
            const Point a = at(k1), b = at(k2), c = at(l1), d = at(l2);
            // Comes before the shared-node case, where two links running the same way from one
            // node would otherwise show as a narrow angle.
            if (const double overlap = plane::collinearOverlap(a, b, c, d); overlap > 0.5) {
                out.push_back({Kind::LinksOverlap, {-1, -1}, {k, l}, overlap});
                continue;
            }
            // Links that share a node meet there; the angle between them must leave room to tell them apart.
            const int shared = (k1 == l1 || k1 == l2) ? k1 : (k2 == l1 || k2 == l2) ? k2 : -1;
            if (shared >= 0) {
                const int kOther = shared == k1 ? k2 : k1;
                const int lOther = shared == l1 ? l2 : l1;
                const double angle = plane::angleDeg(at(shared), at(kOther), at(shared), at(lOther));
                if (angle < G::minAngleDeg) out.push_back({Kind::LinksMeetNarrow, {shared, -1}, {k, l}, angle});
                continue;
            }
            const std::optional<Point> x = plane::crossingPoint(a, b, c, d);
            if (!x) continue;
            // Any node counts, not just the four link ends; on a tie the lowest index stays.
            int nearest = 0;
            for (int v = 1; v < n; ++v)
                if (plane::distance(*x, at(v)) < plane::distance(*x, at(nearest))) nearest = v;
            if (const double dn = plane::distance(*x, at(nearest)); dn < G::finger)
                out.push_back({Kind::CrossingNearNode, {nearest, -1}, {k, l}, dn});
            double angle = plane::angleDeg(a, b, c, d);
            // Crossing lines form two angles that add up to 180, so the smaller is judged: 160
            // becomes 20, which is under 30.
            angle = std::min(angle, 180.0 - angle);
            if (angle < G::minCrossingAngleDeg) out.push_back({Kind::CrossingShallow, {-1, -1}, {k, l}, angle});
        }
    }

    double minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
    for (const Point& q : p) {
        minx = std::min(minx, q.x), maxx = std::max(maxx, q.x);
        miny = std::min(miny, q.y), maxy = std::max(maxy, q.y);
    }
    // Only the extent counts, not the position: a width of 461 breaks the 460 limit wherever the
    // drawing lies.
    const double w = maxx - minx, h = maxy - miny;
    if (w > G::roomWidth || h > G::roomHeight) out.push_back({Kind::DrawingTooLarge, {-1, -1}, {-1, -1}, w, h});
    return out;
}
