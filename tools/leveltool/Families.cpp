#include "tools/leveltool/Families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Geometry.h"

namespace leveltool {

namespace {

constexpr double pi = 3.14159265358979323846;
using G = BoardGeometry;
using Matrix = std::array<double, 4>;  // x' = m0 x + m1 y, y' = m2 x + m3 y
using Link = std::pair<int, int>;

// The room a grown figure is drawn in, centred on the origin, a little inside the checked node box.
constexpr double roomW = G::boardWidth - 2 * G::margin - 4;
constexpr double roomH = G::boardHeight - 2 * G::margin - 4;
// Links keep this far from nodes not their own: the finger's room of the checks and a little for rounding.
constexpr double linkClearance = G::pressRadius + fingerSlack + 4;
// Layouts tried for one seed before giving up: most seeds that work at all work within a few.
constexpr std::uint64_t growAttempts = 12;
constexpr int maxDegree = 8;

std::vector<Matrix> groupOf(FamilyOptions o) {
    std::vector<Matrix> out;
    if (o.symmetry == Symmetry::mirror) return {{1, 0, 0, 1}, {-1, 0, 0, 1}};
    for (int j = 0; j < o.order; ++j) {
        const double a = 2 * pi * j / o.order;
        out.push_back({std::cos(a), -std::sin(a), std::sin(a), std::cos(a)});
        if (o.symmetry == Symmetry::mirrorTurn)  // the mirror whose axis lies at half that angle, from upright
            out.push_back({-std::cos(a), std::sin(a), std::sin(a), std::cos(a)});
    }
    return out;
}

Point apply(const Matrix& m, Point p) { return {m[0] * p.x + m[1] * p.y, m[2] * p.x + m[3] * p.y}; }

bool inRoom(Point p, bool round) {
    if (round) return std::hypot(p.x, p.y) <= std::min(roomW, roomH) / 2;
    return std::abs(p.x) <= roomW / 2 && std::abs(p.y) <= roomH / 2;
}

// Two links may stand in one figure: at a shared node they open wide enough; crossing, they cross steeply and
// a finger from every node; and they never lie along each other.
bool linksFit(const std::vector<Point>& p, Link e, Link f) {
    if (collinearOverlap(p[e.first], p[e.second], p[f.first], p[f.second]) > 0.5) return false;
    return generatedLinksFit(p, e, f);
}

bool crosses(const std::vector<Point>& p, Link e, Link f) {
    return crossingPoint(p[e.first], p[e.second], p[f.first], p[f.second]).has_value();
}

// A set of links the symmetry maps onto itself.
struct Orbit {
    std::vector<Link> links;
    double length = 0;
    bool planar = true;  // part of the triangulation; the others cross it
};

int root(std::vector<int>& parent, int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

std::optional<Figure> tryGrow(SplitMix64& rng, int links, FamilyOptions options, const std::vector<Matrix>& group) {
    const bool round = options.symmetry != Symmetry::mirror;
    const double ratio = (options.crossing ? 1.8 : 1.55) + 0.35 * rng.unit();
    const int n = std::clamp(static_cast<int>(std::lround(links / ratio)) + 1, 4, maxGeneratedNodes);
    const double area = round ? pi * std::pow(std::min(roomW, roomH) / 2, 2) : roomW * roomH;
    const double spacing = std::clamp(0.95 * std::sqrt(area / n), minNodeSpacing, 200.0);

    // Nodes in matching sets: a dart and its images, the images that fall together (on an axis, at the centre)
    // kept once. Some darts are put on an axis or the centre on purpose, so such nodes come up often enough.
    std::vector<Point> p;
    for (int tries = 0; tries < 300 * n && static_cast<int>(p.size()) < n; ++tries) {
        Point q{(rng.unit() - 0.5) * roomW, (rng.unit() - 0.5) * roomH};
        const int snap = rng.below(6);
        if (snap == 0 && options.symmetry == Symmetry::mirror) q.x = 0;
        if (snap == 0 && round && p.empty()) q = {0, 0};
        if (snap == 1 && options.symmetry == Symmetry::mirrorTurn) {  // onto a mirror's axis
            const double r = std::hypot(q.x, q.y);
            const double axis = pi / 2 + pi * rng.below(2 * options.order) / (2 * options.order);
            q = {r * std::cos(axis), r * std::sin(axis)};
        }
        if (!inRoom(q, round)) continue;
        std::vector<Point> images;
        bool ok = true;
        for (const Matrix& m : group) {
            const Point r = apply(m, q);
            bool same = false;
            for (const Point& s : images) {
                const double d = distance(r, s);
                if (d < 1e-6) same = true;
                else if (d < spacing) ok = false;
            }
            if (!same) images.push_back(r);
        }
        for (const Point& r : images)
            for (const Point& s : p) ok = ok && distance(r, s) >= spacing;
        if (!ok || static_cast<int>(p.size() + images.size()) > n + 1) continue;
        p.insert(p.end(), images.begin(), images.end());
    }
    if (static_cast<int>(p.size()) < std::max(4, n - 2)) return std::nullopt;
    const int count = static_cast<int>(p.size());

    // Where each symmetry sends each node.
    std::vector<std::vector<int>> image(group.size(), std::vector<int>(count, -1));
    for (std::size_t g = 0; g < group.size(); ++g)
        for (int i = 0; i < count; ++i) {
            const Point r = apply(group[g], p[i]);
            for (int j = 0; j < count; ++j)
                if (distance(r, p[j]) < 1e-3) image[g][i] = j;
            if (image[g][i] < 0) return std::nullopt;
        }

    // Candidate orbits of links, shortest first; a greedy pass keeps the planar ones that fit together.
    std::vector<Orbit> orbits;
    std::set<std::vector<Link>> seen;
    const double reach = 2.6 * spacing;
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b) {
            if (distance(p[a], p[b]) > reach) continue;
            std::set<Link> set;
            for (std::size_t g = 0; g < group.size(); ++g) set.insert(std::minmax(image[g][a], image[g][b]));
            std::vector<Link> orbit(set.begin(), set.end());
            if (!seen.insert(orbit).second) continue;
            bool ok = true, planar = true;
            for (const Link& l : orbit)
                for (int c = 0; c < count && ok; ++c)
                    if (c != l.first && c != l.second && distanceToSegment(p[c], p[l.first], p[l.second]) < linkClearance)
                        ok = false;
            for (std::size_t i = 0; i < orbit.size() && ok; ++i)
                for (std::size_t j = i + 1; j < orbit.size() && ok; ++j) {
                    ok = linksFit(p, orbit[i], orbit[j]);
                    planar = planar && !crosses(p, orbit[i], orbit[j]);
                }
            if (ok) orbits.push_back({orbit, distance(p[a], p[b]), planar});
        }
    std::stable_sort(orbits.begin(), orbits.end(), [](const Orbit& x, const Orbit& y) { return x.length < y.length; });
    std::vector<Link> triangulation;
    for (Orbit& o : orbits) {
        bool fits = o.planar;
        for (const Link& l : o.links)
            for (const Link& t : triangulation) fits = fits && !crosses(p, l, t) && linksFit(p, l, t);
        o.planar = fits;
        if (fits) triangulation.insert(triangulation.end(), o.links.begin(), o.links.end());
    }
    const int m = static_cast<int>(orbits.size());

    std::vector<char> chosen(m, 0);
    auto fits = [&](int k, int without) {
        for (int i = 0; i < m; ++i) {
            if (!chosen[i] || i == without || i == k || (orbits[i].planar && orbits[k].planar)) continue;
            for (const Link& e : orbits[k].links)
                for (const Link& f : orbits[i].links)
                    if (!linksFit(p, e, f)) return false;
        }
        return true;
    };
    auto total = [&] {
        int t = 0;
        for (int i = 0; i < m; ++i) t += chosen[i] ? static_cast<int>(orbits[i].links.size()) : 0;
        return t;
    };
    auto spanning = [&] {
        std::vector<int> parent(count);
        std::iota(parent.begin(), parent.end(), 0);
        int parts = count;
        for (int i = 0; i < m; ++i)
            if (chosen[i])
                for (const Link& l : orbits[i].links) {
                    const int ra = root(parent, l.first), rb = root(parent, l.second);
                    if (ra != rb) parent[ra] = rb, --parts;
                }
        return parts == 1;
    };
    auto oddNodes = [&] {
        std::vector<int> deg(count, 0);
        for (int i = 0; i < m; ++i)
            if (chosen[i])
                for (const Link& l : orbits[i].links) ++deg[l.first], ++deg[l.second];
        int odd = 0;
        for (int d : deg) odd += d % 2;
        return odd;
    };
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    for (int i = m - 1; i > 0; --i) std::swap(order[i], order[rng.below(i + 1)]);
    int pinned = -1;  // the crossing set a crossing figure starts from stays
    if (options.crossing) {
        for (int k : order)
            if (!orbits[k].planar) {
                pinned = k;
                break;
            }
        if (pinned < 0) return std::nullopt;
        chosen[pinned] = 1;
    }
    // A spanning set first, then more sets up to the count.
    {
        std::vector<int> parent(count);
        std::iota(parent.begin(), parent.end(), 0);
        if (pinned >= 0)
            for (const Link& l : orbits[pinned].links) parent[root(parent, l.first)] = root(parent, l.second);
        for (int k : order) {
            if (chosen[k] || !orbits[k].planar || !fits(k, -1)) continue;
            bool joins = false;
            for (const Link& l : orbits[k].links) joins = joins || root(parent, l.first) != root(parent, l.second);
            if (!joins) continue;
            chosen[k] = 1;
            for (const Link& l : orbits[k].links) parent[root(parent, l.first)] = root(parent, l.second);
        }
    }
    if (!spanning() || total() > links + 2) return std::nullopt;
    const int crossBudget = options.crossing ? 1 + rng.below(3) : 0;
    int crossingSets = options.crossing ? 1 : 0;
    for (int k : order) {
        if (total() >= links) break;
        if (chosen[k] || total() + static_cast<int>(orbits[k].links.size()) > links + 2) continue;
        if (!orbits[k].planar && crossingSets >= crossBudget) continue;
        if (!fits(k, -1)) continue;
        chosen[k] = 1;
        crossingSets += orbits[k].planar ? 0 : 1;
    }
    // Sets swapped in and out, keeping the figure joined and near the count, until few enough nodes are odd.
    const int oddTarget = options.symmetry == Symmetry::mirror || options.order == 2 ? 2 * rng.below(2) : 0;
    int odd = oddNodes();
    for (int step = 0; step < 800 && odd > oddTarget; ++step) {
        const int out = rng.below(m), in = rng.below(m);
        if (!chosen[out] || out == pinned || chosen[in]) continue;
        if (!orbits[in].planar && orbits[out].planar && crossingSets >= crossBudget) continue;
        if (!fits(in, out)) continue;
        chosen[out] = 0;
        chosen[in] = 1;
        const int after = oddNodes(), t = total();
        if (spanning() && t >= links - 2 && t <= links + 2 && (after <= odd || rng.below(20) == 0)) {
            odd = after;
            crossingSets += (orbits[in].planar ? 0 : 1) - (orbits[out].planar ? 0 : 1);
        } else {
            chosen[in] = 0;
            chosen[out] = 1;
        }
    }
    if (odd > 2 || std::abs(total() - links) > 2) return std::nullopt;
    // A node the stroke passes more than four times would carry more hint numbers than its label holds.
    std::vector<int> degree(count, 0);
    for (int i = 0; i < m; ++i)
        if (chosen[i])
            for (const Link& l : orbits[i].links) ++degree[l.first], ++degree[l.second];
    if (*std::max_element(degree.begin(), degree.end()) > maxDegree) return std::nullopt;

    // Only the nodes the links reach; the drawing is placed on the board later.
    std::vector<int> number(count, 0);
    Figure f;
    for (int i = 0; i < m; ++i)
        if (chosen[i])
            for (const Link& l : orbits[i].links)
                for (int v : {l.first, l.second})
                    if (!number[v]) {
                        f.points.emplace_back(p[v].x, p[v].y);
                        number[v] = static_cast<int>(f.points.size());
                    }
    if (static_cast<int>(f.points.size()) != count) return std::nullopt;  // a node left alone would move the centre
    for (int k : order)
        if (chosen[k])
            for (const Link& l : orbits[k].links)
                f.links.emplace_back(rng.below(2) ? std::pair{number[l.first], number[l.second]}
                                                  : std::pair{number[l.second], number[l.first]});
    return f;
}

std::string familyName(FamilyOptions o) {
    std::string s = o.symmetry == Symmetry::mirror ? "mirror" : o.symmetry == Symmetry::turn ? "turn " : "snowflake ";
    if (o.symmetry != Symmetry::mirror) s += std::to_string(o.order);
    return s + (o.crossing ? " crossing" : "");
}

// Rings of `count` nodes, each turned half a step against the one inside it, every node joined to the two
// nearest of the next ring: every node has an even number of links.
Figure antiprism(int count, int rings) {
    Figure f{"rings: " + std::to_string(rings) + " of " + std::to_string(count), {}, {}};
    for (int r = 0; r < rings; ++r) {
        const double radius = 1.0 + 0.9 * r;
        for (int i = 0; i < count; ++i) {
            const double a = pi / 2 + (2 * pi * i + pi * r) / count;
            f.points.emplace_back(radius * std::cos(a), radius * std::sin(a));
        }
    }
    auto at = [count](int r, int i) { return r * count + (i % count + count) % count + 1; };
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < count; ++i) {
            f.links.emplace_back(at(r, i), at(r, i + 1));
            if (r + 1 < rings) {
                f.links.emplace_back(at(r, i), at(r + 1, i));
                f.links.emplace_back(at(r, i), at(r + 1, i - 1));
            }
        }
    return f;
}

// A polygon with the star {count/step} drawn over its corners: four links at every corner, the star's links
// crossing inside.
Figure starInPolygon(int count, int step) {
    Figure f{"star polygon: " + std::to_string(count) + "/" + std::to_string(step), {}, {}};
    for (int i = 0; i < count; ++i) {
        const double a = pi / 2 + 2 * pi * i / count;
        f.points.emplace_back(std::cos(a), std::sin(a));
    }
    for (int i = 0; i < count; ++i) {
        f.links.emplace_back(i + 1, (i + 1) % count + 1);
        f.links.emplace_back(i + 1, (i + step) % count + 1);
    }
    return f;
}

}  // namespace

std::optional<Figure> grownFigure(std::uint64_t seed, int links, FamilyOptions options) {
    if (options.symmetry != Symmetry::mirror && options.order < 2) return std::nullopt;
    const std::vector<Matrix> group = groupOf(options);
    for (std::uint64_t attempt = 0; attempt < growAttempts; ++attempt) {
        SplitMix64 rng{seed * 0x9E3779B97F4A7C15ull + attempt * 0xD1B54A32D192ED03ull + static_cast<std::uint64_t>(links)};
        if (std::optional<Figure> f = tryGrow(rng, links, options, group)) {
            f->name = familyName(options) + ": seed " + std::to_string(seed) + ", " + std::to_string(links) + " links";
            std::string why;
            if (placeFigure(*f, &why)) return f;
        }
    }
    return std::nullopt;
}

std::vector<Figure> parametricFigures() {
    std::vector<Figure> v;
    for (int count = 5; count <= 8; ++count)
        for (int rings = 2; rings <= 3; ++rings)
            if (count * (3 * rings - 2) <= 38 && (count > 5 || rings == 2)) v.push_back(antiprism(count, rings));
    for (int count = 7; count <= 9; ++count)
        for (int step = 2; step <= (count - 1) / 2; ++step)
            if (count != 9 && (count != 8 || step != 2)) v.push_back(starInPolygon(count, step));
    return v;
}

std::string familyOf(const std::string& source) { return source.substr(0, source.find(':')); }

}  // namespace leveltool
