#include "tools/leveltool/Symmetry.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace leveltool {

namespace {

constexpr double pi = 3.14159265358979323846;

struct P {
    double x, y;
};

// Whether the map sends the figure onto itself.
template <typename Map>
bool maps(const std::vector<P>& p, const std::set<std::pair<int, int>>& links, Map map) {
    const int n = static_cast<int>(p.size());
    std::vector<int> to(n, -1);
    for (int i = 0; i < n; ++i) {
        const P q = map(p[i]);
        for (int j = 0; j < n && to[i] < 0; ++j)
            if (std::hypot(q.x - p[j].x, q.y - p[j].y) <= symmetryTolerance) to[i] = j;
        if (to[i] < 0) return false;
    }
    for (const auto& [a, b] : links)
        if (!links.count(std::minmax(to[a], to[b]))) return false;
    return true;
}

}  // namespace

std::string symmetryOf(const LevelGraph& g) {
    const int n = static_cast<int>(g.nodes.size());
    if (n == 0) return "";
    // Any symmetry keeps the centre of the nodes where it is, so every candidate turns or mirrors about it.
    double cx = 0, cy = 0;
    for (const auto& [x, y] : g.nodes) cx += x / n, cy += y / n;
    std::vector<P> p;
    for (const auto& [x, y] : g.nodes) p.push_back({x - cx, y - cy});
    std::set<std::pair<int, int>> links;
    for (const auto& [a, b] : g.links)
        if (a >= 1 && b >= 1 && a <= n && b <= n) links.insert(std::minmax(a - 1, b - 1));

    for (int k = 12; k >= 2; --k) {
        const double c = std::cos(2 * pi / k), s = std::sin(2 * pi / k);
        if (maps(p, links, [&](P q) { return P{c * q.x - s * q.y, s * q.x + c * q.y}; })) return "turn " + std::to_string(k);
    }
    // A mirror's axis runs through the centre and either through a node or halfway between two nodes as far out.
    std::vector<double> axes;
    for (int i = 0; i < n; ++i) {
        const double ri = std::hypot(p[i].x, p[i].y);
        if (ri > symmetryTolerance) axes.push_back(std::atan2(p[i].y, p[i].x));
        for (int j = i + 1; j < n; ++j)
            if (std::abs(ri - std::hypot(p[j].x, p[j].y)) <= 2 * symmetryTolerance)
                axes.push_back(std::atan2(p[i].y - p[j].y, p[i].x - p[j].x) + pi / 2);
    }
    for (const double axis : axes) {
        const double c = std::cos(2 * axis), s = std::sin(2 * axis);
        if (maps(p, links, [&](P q) { return P{c * q.x + s * q.y, s * q.x - c * q.y}; })) return "mirror";
    }
    return "";
}

}  // namespace leveltool
