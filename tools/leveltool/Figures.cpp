#include "tools/leveltool/Figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Geometry.h"
#include "tools/leveltool/Solve.h"

namespace leveltool {

namespace {

constexpr double pi = 3.14159265358979323846;
using G = BoardGeometry;

// The room the node box may fill, a little inside the checked 460 x 433.3 so rounding to a tenth never spills.
constexpr double roomW = G::boardWidth - 2 * G::margin - 2.0;
constexpr double roomH = G::boardHeight - 2 * G::margin - 2.0;
constexpr double centreX = G::boardWidth / 2;
constexpr double centreY = G::boardHeight / 2;

using Points = std::vector<std::pair<double, double>>;
using Links = std::vector<std::pair<int, int>>;

// `count` points evenly around a circle about the origin, the first at phaseDeg.
Points ring(int count, double radius, double phaseDeg) {
    Points p;
    for (int i = 0; i < count; ++i) {
        const double a = (phaseDeg + 360.0 * i / count) * pi / 180.0;
        p.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return p;
}

// Links i -> i + step around `count` points numbered from `first`.
Links around(int count, int step, int first = 1) {
    Links l;
    for (int i = 0; i < count; ++i) l.emplace_back(first + i, first + (i + step) % count);
    return l;
}

Links path(std::initializer_list<int> nodes) {
    Links l;
    for (auto it = nodes.begin(); it + 1 != nodes.end(); ++it) l.emplace_back(*it, *(it + 1));
    return l;
}

template <typename T>
std::vector<T> join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A regular star {count/step} with a node at every crossing of its lines, optionally inside its polygon. Tips are
// 1..count, the crossings follow; in the stars used here no three lines meet in one point.
Figure starNet(const std::string& name, int count, int step, bool polygon) {
    Figure f{name, ring(count, 1.0, 90.0), {}};
    std::vector<std::vector<std::pair<double, int>>> onLine(count);  // (distance along line i, node)
    auto pt = [&](int i) { return Point{f.points[i].first, f.points[i].second}; };
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const std::optional<Point> x = crossingPoint(pt(i), pt((i + step) % count), pt(j), pt((j + step) % count));
            if (!x) continue;
            const int node = static_cast<int>(f.points.size());
            f.points.emplace_back(x->x, x->y);
            onLine[i].emplace_back(distance(pt(i), *x), node);
            onLine[j].emplace_back(distance(pt(j), *x), node);
        }
    for (int i = 0; i < count; ++i) {
        std::sort(onLine[i].begin(), onLine[i].end());
        int from = i;
        for (const auto& [along, node] : onLine[i]) {
            f.links.emplace_back(from + 1, node + 1);
            from = node;
        }
        f.links.emplace_back(from + 1, (i + step) % count + 1);
    }
    if (polygon) f.links = join(f.links, around(count, 1));
    return f;
}

// A triangle cut into side x side small triangles; every node of the lattice is a node of the level.
Figure triangleNet(const std::string& name, int side) {
    Figure f{name, {}, {}};
    std::vector<std::vector<int>> id(side + 1);
    for (int row = 0; row <= side; ++row)
        for (int k = 0; k <= side - row; ++k) {
            id[row].push_back(static_cast<int>(f.points.size()) + 1);
            f.points.emplace_back(k + row * 0.5, row * std::sqrt(3.0) / 2);
        }
    for (int row = 0; row <= side; ++row)
        for (int k = 0; k <= side - row; ++k) {
            if (k + 1 <= side - row) f.links.emplace_back(id[row][k], id[row][k + 1]);
            if (row < side && k <= side - row - 1) f.links.emplace_back(id[row][k], id[row + 1][k]);
            if (row < side && k >= 1) f.links.emplace_back(id[row][k], id[row + 1][k - 1]);
        }
    return f;
}

// A square grid of side x side nodes, 3 or 4, with chords across corner cells (two for 3, four for 4): each chord
// joins two border nodes that would be odd.
Figure cutGrid(const std::string& name, int side) {
    Figure f{name, {}, {}};
    auto at = [side](int x, int y) { return y * side + x + 1; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) f.points.emplace_back(x, y);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) f.links.emplace_back(at(x, y), at(x + 1, y));
            if (y + 1 < side) f.links.emplace_back(at(x, y), at(x, y + 1));
        }
    const int e = side - 1;
    f.links.emplace_back(at(1, 0), at(0, 1));
    f.links.emplace_back(at(e - 1, e), at(e, e - 1));
    if (side > 3) {
        f.links.emplace_back(at(e - 1, 0), at(e, 1));
        f.links.emplace_back(at(0, e - 1), at(1, e));
    }
    return f;
}

// A Warren truss: `bays` triangles standing on the bottom chord and their tops joined.
Figure truss(const std::string& name, int bays) {
    Figure f{name, {}, {}};
    for (int i = 0; i <= bays; ++i) f.points.emplace_back(1.2 * i, 0);
    for (int i = 0; i < bays; ++i) f.points.emplace_back(1.2 * i + 0.6, 1.0);
    const int top = bays + 2;
    for (int i = 0; i < bays; ++i) {
        f.links.emplace_back(i + 1, i + 2);
        f.links.emplace_back(i + 1, top + i);
        f.links.emplace_back(top + i, i + 2);
        if (i + 1 < bays) f.links.emplace_back(top + i, top + i + 1);
    }
    return f;
}

// Closed saw teeth: a base cut at every tooth and the teeth above it.
Figure saw(const std::string& name, int teeth, double height) {
    Figure f{name, {}, {}};
    for (int i = 0; i <= teeth; ++i) f.points.emplace_back(1.5 * i, 0);
    for (int i = 0; i < teeth; ++i) f.points.emplace_back(1.5 * i + 0.75, height);
    for (int i = 0; i < teeth; ++i) {
        f.links.emplace_back(i + 1, i + 2);
        f.links.emplace_back(i + 1, teeth + 2 + i);
        f.links.emplace_back(teeth + 2 + i, i + 2);
    }
    return f;
}

std::vector<Figure> buildFigures() {
    std::vector<Figure> v;
    v.push_back({"single link", {{0, 0}, {1, 0}}, {{1, 2}}});
    v.push_back({"triangle", {{0, 0}, {2, 0}, {1, std::sqrt(3.0)}}, around(3, 1)});
    v.push_back({"square with a diagonal", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, join(around(4, 1), Links{{1, 3}})});
    v.push_back({"house of Nikolaus",
                 {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 3.2}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}, {3, 5}, {5, 4}}});
    // Lessons 5 to 10 (after the four above): a dead end to start from, two dead ends, a middle passed twice,
    // a bridge crossed once, loops inside loops, crossings everywhere.
    v.push_back({"spectacles",
                 {{0, 0}, {1.6, 1.2}, {1.6, -1.2}, {4.4, 1.2}, {4.4, -1.2}, {6, 0}},
                 {{1, 2}, {2, 3}, {3, 1}, {2, 4}, {4, 5}, {5, 6}, {6, 4}}});
    v.push_back({"letter N", {{0, 0}, {0, 5}, {4, 0}, {4, 5}}, path({1, 2, 3, 4})});
    v.push_back({"flag", {{0, 0}, {0, 3}, {0, 5}, {2.6, 4}}, {{1, 2}, {2, 3}, {3, 4}, {4, 2}}});
    v.push_back({"letter M", {{0, 0}, {0, 5}, {2, 2}, {4, 5}, {4, 0}}, path({1, 2, 3, 4, 5})});
    v.push_back({"hourglass", {{0, 0}, {4, 0}, {0, 5}, {4, 5}}, {{3, 4}, {4, 1}, {1, 2}, {2, 3}}});
    v.push_back({"envelope",
                 {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {3, 1.6}},
                 join(around(4, 1), Links{{4, 5}, {5, 3}})});
    v.push_back({"letter S", {{4, 5}, {0, 5}, {0, 2.5}, {4, 2.5}, {4, 0}, {0, 0}}, path({1, 2, 3, 4, 5, 6})});
    v.push_back({"bowtie",
                 {{0, 0}, {0, 4}, {2.5, 2}, {5, 0}, {5, 4}},
                 {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}, {5, 3}}});
    v.push_back({"pentagram", ring(5, 1, 90), around(5, 2)});
    v.push_back({"arrow",
                 {{0, 0}, {3.6, 0}, {5.2, 0}, {3.6, 1.3}, {3.6, -1.3}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 2}, {2, 5}, {5, 3}}});
    v.push_back({"digit 4",
                 {{3, 0}, {3, 1.8}, {3, 5}, {0, 1.8}, {4.2, 1.8}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 2}, {2, 5}}});
    v.push_back({"letter P",
                 {{0, 0}, {0, 2.5}, {0, 5}, {2.4, 5}, {3.2, 3.75}, {2.4, 2.5}},
                 join(path({1, 2, 3, 4, 5, 6}), Links{{6, 2}})});
    v.push_back({"zigzag", {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}, {6, 0}}, path({1, 2, 3, 4, 5, 6, 7})});
    v.push_back({"fish",
                 {{0, 0}, {3, 1.5}, {3, -1.5}, {5, 0}, {6.5, 1.2}, {6.5, -1.2}},
                 {{1, 2}, {2, 4}, {4, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}});
    v.push_back({"butterfly",
                 {{0, 1.5}, {0, -1.5}, {-3, 2.6}, {-2.6, -2.4}, {3, 2.6}, {2.6, -2.4}},
                 {{1, 2}, {1, 3}, {3, 4}, {4, 2}, {1, 5}, {5, 6}, {6, 2}}});
    v.push_back({"fan",
                 join(Points{{0, 0}}, ring(4, 4, 30)),
                 {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {3, 4}, {4, 5}}});
    v.push_back({"tent",
                 {{0, 0}, {2.2, 0}, {3.8, 0}, {6, 0}, {3, 4}, {3, 1.8}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {2, 6}, {6, 3}}});
    v.push_back({"kite",
                 {{2, 5.4}, {0.2, 3.4}, {2, 1.6}, {3.8, 3.4}, {3.1, 0.9}, {2.2, 0}},
                 join(around(4, 1), Links{{1, 3}, {3, 5}, {5, 6}})});
    v.push_back({"boat",
                 {{0, 2}, {3, 2}, {6, 2}, {1, 0.6}, {5, 0.6}, {3, 6}, {5, 3.5}},
                 {{1, 2}, {2, 3}, {1, 4}, {4, 5}, {5, 3}, {2, 6}, {6, 7}, {7, 2}}});
    v.push_back({"letter R",
                 {{0, 0}, {0, 2.5}, {0, 5}, {2.4, 5}, {3.2, 3.75}, {2.4, 2.5}, {3.2, 0}},
                 join(path({1, 2, 3, 4, 5, 6}), Links{{6, 2}, {2, 7}})});
    v.push_back({"digit 8",
                 {{1, 0}, {2, 1}, {1, 2}, {0, 1}, {2, 3}, {1, 4}, {0, 3}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {3, 5}, {5, 6}, {6, 7}, {7, 3}}});
    v.push_back({"heptagram", ring(7, 1, 90), around(7, 3)});
    v.push_back(triangleNet("triforce", 2));
    v.push_back({"tree",
                 {{2, 0}, {2, 1}, {0, 1}, {1.3, 2.4}, {0.2, 2.4}, {2, 4.5}, {3.8, 2.4}, {2.7, 2.4}, {4, 1}},
                 join(path({2, 3, 4, 5, 6, 7, 8, 9, 2}), Links{{2, 1}})});
    v.push_back({"letter B",
                 {{0, 0}, {0, 2.5}, {0, 5}, {2.2, 5}, {2.9, 3.75}, {2.2, 2.5}, {3.2, 1.25}, {2.4, 0}},
                 join(path({1, 2, 3, 4, 5, 6, 2}), path({6, 7, 8, 1}))});
    v.push_back({"cat",
                 {{0, 0}, {-2.2, 1}, {-2.2, 3}, {0, 3.6}, {2.2, 3}, {2.2, 1}, {-2.0, 5.2}, {2.0, 5.2}},
                 join(around(6, 1), Links{{3, 7}, {7, 4}, {4, 8}, {8, 5}})});
    v.push_back({"crown",
                 {{0, 0}, {0, 1.2}, {0, 4}, {1.5, 2.2}, {3, 4.6}, {4.5, 2.2}, {6, 4}, {6, 1.2}, {6, 0}},
                 join(around(9, 1), Links{{2, 8}})});
    v.push_back({"wheel with two spokes",
                 join(ring(6, 2, 0), Points{{0, 0}}),
                 join(around(6, 1), Links{{1, 7}, {7, 4}})});
    v.push_back(truss("bridge", 3));
    v.push_back({"double arrow",
                 {{0, 0}, {1.6, 0}, {3.8, 0}, {5.4, 0}, {1.6, 1.3}, {1.6, -1.3}, {3.8, 1.3}, {3.8, -1.3}},
                 {{1, 2}, {2, 3}, {3, 4}, {1, 5}, {5, 2}, {2, 6}, {6, 1}, {4, 7}, {7, 3}, {3, 8}, {8, 4}}});
    v.push_back({"fish with a gill",
                 {{0, 0}, {3, 1.5}, {3, -1.5}, {5, 0}, {6.5, 1.2}, {6.5, -1.2}},
                 {{1, 2}, {2, 4}, {4, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}, {2, 3}}});
    v.push_back({"pentagram in a pentagon", ring(5, 1, 90), join(around(5, 2), around(5, 1))});
    v.push_back({"braced ladder",
                 {{0, 0}, {2.5, 0}, {0, 1.6}, {2.5, 1.6}, {0, 3.2}, {2.5, 3.2}, {0, 4.8}, {2.5, 4.8}},
                 {{1, 3}, {3, 5}, {5, 7}, {2, 4}, {4, 6}, {6, 8}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {3, 6}}});
    v.push_back(saw("saw", 4, 1.8));
    v.push_back({"chain",
                 {{0, 0}, {1, 1}, {1, -1}, {2, 0}, {3, 1}, {3, -1}, {4, 0}, {5, 1}, {5, -1}, {6, 0}},
                 {{1, 2}, {2, 4}, {4, 3}, {3, 1}, {4, 5}, {5, 7}, {7, 6}, {6, 4}, {7, 8}, {8, 10}, {10, 9}, {9, 7}}});
    v.push_back({"pinwheel",
                 join(Points{{0, 0}}, join(ring(4, 3, 10), ring(4, 3, 50))),
                 {{1, 2}, {2, 6}, {6, 1}, {1, 3}, {3, 7}, {7, 1}, {1, 4}, {4, 8}, {8, 1}, {1, 5}, {5, 9}, {9, 1}}});
    v.push_back({"hexagram",
                 ring(6, 1, 90),
                 join(around(6, 1), join(Links{{1, 3}, {3, 5}, {5, 1}}, Links{{2, 4}, {4, 6}, {6, 2}}))});
    v.push_back(cutGrid("grid with cut corners", 3));
    v.push_back(starNet("pentagram net", 5, 2, false));
    v.push_back(truss("long bridge", 4));
    v.push_back(triangleNet("triangle net", 3));
    v.push_back(starNet("star of David", 6, 2, false));
    v.push_back(starNet("pentagram net in a pentagon", 5, 2, true));
    v.push_back({"octagram in an octagon", ring(8, 1, 22.5), join(around(8, 3), around(8, 1))});
    v.push_back(cutGrid("big grid with cut corners", 4));
    return v;
}

// Scale and centre points into the room, rounded to the tenth the level line keeps.
std::vector<std::pair<double, double>> fitToRoom(const std::vector<std::pair<double, double>>& pts) {
    double minx = pts[0].first, maxx = minx, miny = pts[0].second, maxy = miny;
    for (const auto& [x, y] : pts) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
    const double w = maxx - minx, h = maxy - miny;
    double s = 1;
    if (w > 0 && h > 0) s = std::min(roomW / w, roomH / h);
    else if (w > 0) s = roomW / w;
    else if (h > 0) s = roomH / h;
    std::vector<std::pair<double, double>> out;
    for (const auto& [x, y] : pts)
        out.emplace_back(std::round((centreX + (x - (minx + maxx) / 2) * s) * 10) / 10,
                         std::round((centreY + (y - (miny + maxy) / 2) * s) * 10) / 10);
    return out;
}

// The level graph with its answer path, when it passes every check of a shipped line.
std::optional<LevelGraph> finish(LevelGraph g, std::string* error) {
    std::string why;
    const std::optional<std::vector<int>> answer = eulerPath(g, &why);
    if (!answer) {
        if (error) *error = why;
        return std::nullopt;
    }
    g.answer = *answer;
    const std::vector<std::string> problems = checkLine(toLevelLine(g), 0);
    if (!problems.empty()) {
        if (error) *error = problems.front();
        return std::nullopt;
    }
    return g;
}

// ---- the generator ----

// Hardening tries this many moves, each judged on this many blind strokes.
constexpr int hardenSteps = 300;
constexpr int hardenStrokes = 400;

struct Candidate {
    int a, b;
    bool crossing;  // not part of the planar triangulation; at most a budget of them is used
};

// Dart throwing: points at least `spacing` apart, as many as fit in the tries, up to `count`.
std::vector<Point> spreadNodes(SplitMix64& rng, int count, double spacing) {
    std::vector<Point> p;
    for (int tries = 0; tries < 400 * count && static_cast<int>(p.size()) < count; ++tries) {
        const Point q{rng.unit() * roomW, rng.unit() * roomH};
        bool free = true;
        for (const Point& o : p)
            if (distance(o, q) < spacing) {
                free = false;
                break;
            }
        if (free) p.push_back(q);
    }
    return p;
}

// The margins below sit a little above the checked limits, so that rounding to a tenth never tips a level over.
bool clearOfNodes(const std::vector<Point>& p, int a, int b) {
    for (int c = 0; c < static_cast<int>(p.size()); ++c)
        if (c != a && c != b && distanceToSegment(p[c], p[a], p[b]) < G::finger / 2 + 5) return false;
    return true;
}

// Whether two links may both be in a level: links meeting at a node open wide enough, and links that cross do so
// steeply and a finger away from every node.
bool compatible(const std::vector<Point>& p, const Candidate& e, const Candidate& f) {
    return generatedLinksFit(p, {e.a, e.b}, {f.a, f.b});
}

std::vector<Candidate> candidateLinks(const std::vector<Point>& p, double reach) {
    const int n = static_cast<int>(p.size());
    std::vector<std::pair<double, std::pair<int, int>>> pairs;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) pairs.push_back({distance(p[a], p[b]), {a, b}});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // Greedy triangulation, shortest first: planar, and mostly short, well-shaped links.
    std::vector<Candidate> planar;
    std::vector<std::pair<int, int>> rest;
    for (const auto& [len, ab] : pairs) {
        const auto [a, b] = ab;
        if (!clearOfNodes(p, a, b)) continue;
        const Candidate c{a, b, false};
        bool ok = true;
        for (const Candidate& e : planar)
            if (crossingPoint(p[a], p[b], p[e.a], p[e.b]) || !compatible(p, c, e)) {
                ok = false;
                break;
            }
        if (ok)
            planar.push_back(c);
        else if (len <= reach)
            rest.push_back(ab);
    }
    // The rest may come in as crossing links, when the planar links they conflict with are left out.
    std::vector<Candidate> all = planar;
    for (const auto& [a, b] : rest) all.push_back({a, b, true});
    return all;
}

class Selection {
public:
    Selection(const std::vector<Point>& p, const std::vector<Candidate>& cands)
        : p_(p), cands_(cands), chosen_(cands.size(), 0) {}
    bool has(int k) const { return chosen_[k] != 0; }
    int crossings() const { return crossings_; }
    void set(int k, bool on) {
        if (has(k) == on) return;
        chosen_[k] = on ? 1 : 0;
        crossings_ += (cands_[k].crossing ? 1 : 0) * (on ? 1 : -1);
    }
    // Candidate k fits next to every chosen link but `without`.
    bool fits(int k, int without) const {
        for (int i = 0; i < static_cast<int>(cands_.size()); ++i)
            if (chosen_[i] && i != without && i != k && (cands_[k].crossing || cands_[i].crossing) &&
                !compatible(p_, cands_[k], cands_[i]))
                return false;
        return true;
    }
    bool spanning() const {
        const int n = static_cast<int>(p_.size());
        std::vector<int> parent(n);
        std::iota(parent.begin(), parent.end(), 0);
        int parts = n;
        for (std::size_t i = 0; i < cands_.size(); ++i) {
            if (!chosen_[i]) continue;
            const int ra = root(parent, cands_[i].a), rb = root(parent, cands_[i].b);
            if (ra != rb) {
                parent[ra] = rb;
                --parts;
            }
        }
        return parts == 1;
    }
    int oddNodes() const {
        std::vector<int> deg(p_.size(), 0);
        for (std::size_t i = 0; i < cands_.size(); ++i)
            if (chosen_[i]) {
                ++deg[cands_[i].a];
                ++deg[cands_[i].b];
            }
        int odd = 0;
        for (int d : deg) odd += d % 2;
        return odd;
    }
    static int root(std::vector<int>& parent, int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }

private:
    const std::vector<Point>& p_;
    const std::vector<Candidate>& cands_;
    std::vector<char> chosen_;
    int crossings_ = 0;
};

std::optional<LevelGraph> tryGenerate(SplitMix64& rng, int links, GenerateOptions options) {
    // Few links per node: many nodes where the stroke has no choice, and at the others choices that matter.
    // Levels with crossing links need open room round each crossing, so they get fewer nodes.
    const double ratio = options.crossing ? 1.75 + 0.3 * rng.unit() : 1.45 + 0.3 * rng.unit();
    const int n = std::clamp(static_cast<int>(std::lround(links / ratio)) + 1, links <= 3 ? 3 : 4, maxGeneratedNodes);
    if (n > links + 1) return std::nullopt;
    const double spacing = std::clamp(0.9 * std::sqrt(roomW * roomH / n), minNodeSpacing, 190.0);
    const std::vector<Point> p = spreadNodes(rng, n, spacing);
    if (static_cast<int>(p.size()) < n) return std::nullopt;
    const std::vector<Candidate> cands = candidateLinks(p, 2.7 * spacing);
    const int m = static_cast<int>(cands.size());
    if (m < links) return std::nullopt;
    const int crossBudget = options.crossing ? 2 + rng.below(links / 6 + 1) : 0;
    const int oddTarget = rng.below(3) == 0 ? 0 : 2;

    // A level with crossings starts from one pair of links that may cross; if the layout has none, it is no use.
    std::vector<std::pair<int, int>> crossingPairs;
    if (options.crossing)
        for (int k = 0; k < m; ++k)
            for (int j = 0; j < m && cands[k].crossing; ++j)
                if (!cands[j].crossing && crossingPoint(p[cands[k].a], p[cands[k].b], p[cands[j].a], p[cands[j].b]) &&
                    compatible(p, cands[k], cands[j]))
                    crossingPairs.emplace_back(k, j);
    if (options.crossing && crossingPairs.empty()) return std::nullopt;

    // Then a random spanning tree over the planar candidates, then random links up to the count.
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    for (int i = m - 1; i > 0; --i) std::swap(order[i], order[rng.below(i + 1)]);
    Selection sel(p, cands);
    std::vector<char> pinned(m, 0);  // the crossing pair stays through every later move
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    int count = 0;
    auto join = [&](int k) {
        const int ra = Selection::root(parent, cands[k].a), rb = Selection::root(parent, cands[k].b);
        if (ra == rb) return;
        parent[ra] = rb;
        sel.set(k, true);
        ++count;
    };
    if (!crossingPairs.empty()) {
        const auto [k, j] = crossingPairs[rng.below(static_cast<int>(crossingPairs.size()))];
        join(k);
        join(j);
        pinned[k] = pinned[j] = 1;
    }
    for (int k : order)
        if (!cands[k].crossing && sel.fits(k, -1)) join(k);
    if (count != n - 1 || count > links) return std::nullopt;
    for (int k : order) {
        if (count == links) break;
        if (sel.has(k) || (cands[k].crossing && sel.crossings() >= crossBudget) || !sel.fits(k, -1)) continue;
        sel.set(k, true);
        ++count;
    }
    if (count != links) return std::nullopt;

    // Swap links in and out, keeping every node joined, until few enough nodes are odd.
    int odd = sel.oddNodes();
    for (int step = 0; step < 4000 && odd > oddTarget; ++step) {
        const int out = rng.below(m), in = rng.below(m);
        if (!sel.has(out) || pinned[out] || sel.has(in)) continue;
        if (cands[in].crossing && !cands[out].crossing && sel.crossings() >= crossBudget) continue;
        if (!sel.fits(in, out)) continue;
        sel.set(out, false);
        sel.set(in, true);
        const int after = sel.oddNodes();
        // Sideways moves let the search wander off plateaus; the odd uphill one gets it out of dead ends.
        if (sel.spanning() && (after <= odd || rng.below(20) == 0)) {
            odd = after;
        } else {
            sel.set(in, false);
            sel.set(out, true);
        }
    }
    if (odd > 2) return std::nullopt;

    auto graphOf = [&] {
        LevelGraph g;
        for (const Point& q : p)
            g.nodes.emplace_back(std::round((q.x + centreX - roomW / 2) * 10) / 10,
                                 std::round((q.y + centreY - roomH / 2) * 10) / 10);
        for (int k : order)
            if (sel.has(k)) g.links.emplace_back(cands[k].a + 1, cands[k].b + 1);
        return g;
    };
    // Hardening: moves that keep the level drawable in one stroke and make a blind stroke fail more often, judged
    // on the same strokes before and after.
    if (options.hard) {
        const std::uint64_t strokeSeed = rng.next();
        double chance = blindChanceEstimate(graphOf(), hardenStrokes, strokeSeed);
        std::vector<int> near;
        for (int step = 0; step < hardenSteps; ++step) {
            // A link moves one of its ends: only the two other ends change parity, so the level mostly stays
            // drawable in one stroke.
            const int out = rng.below(m);
            if (!sel.has(out) || pinned[out]) continue;
            near.clear();
            for (int k = 0; k < m; ++k)
                if (!sel.has(k) && (cands[k].a == cands[out].a || cands[k].a == cands[out].b ||
                                    cands[k].b == cands[out].a || cands[k].b == cands[out].b))
                    near.push_back(k);
            if (near.empty()) continue;
            const int in = near[rng.below(static_cast<int>(near.size()))];
            if (cands[in].crossing && !cands[out].crossing && sel.crossings() >= crossBudget) continue;
            if (!sel.fits(in, out)) continue;
            sel.set(out, false);
            sel.set(in, true);
            if (sel.spanning() && sel.oddNodes() <= 2) {
                const double after = blindChanceEstimate(graphOf(), hardenStrokes, strokeSeed);
                if (after <= chance) {
                    chance = after;
                    continue;
                }
            }
            sel.set(in, false);
            sel.set(out, true);
        }
    }

    LevelGraph g = graphOf();
    for (auto& link : g.links)
        if (rng.below(2) == 1) std::swap(link.first, link.second);
    return finish(std::move(g), nullptr);
}

}  // namespace

const std::vector<Figure>& handMadeFigures() {
    static const std::vector<Figure> figures = buildFigures();
    return figures;
}

std::optional<LevelGraph> placeFigure(const Figure& figure, std::string* error) {
    if (figure.points.empty()) {
        if (error) *error = "the figure has no points";
        return std::nullopt;
    }
    LevelGraph g;
    g.nodes = fitToRoom(figure.points);
    g.links = figure.links;
    return finish(std::move(g), error);
}

std::optional<LevelGraph> generateLevel(std::uint64_t seed, int links, std::string* error, GenerateOptions options) {
    if (links < minGeneratedLinks || links > maxGeneratedLinks) {
        if (error)
            *error = "a generated level has " + std::to_string(minGeneratedLinks) + " to " +
                     std::to_string(maxGeneratedLinks) + " links, not " + std::to_string(links);
        return std::nullopt;
    }
    for (std::uint64_t attempt = 0; attempt < 2000; ++attempt) {
        // Each try draws from its own stream, so a seed's level does not depend on how far earlier tries got.
        SplitMix64 rng{seed * 0x2545F4914F6CDD1Dull + attempt * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(links)};
        if (std::optional<LevelGraph> g = tryGenerate(rng, links, options)) return g;
    }
    if (error) *error = "no layout with " + std::to_string(links) + " links passed the checks";
    return std::nullopt;
}

}  // namespace leveltool
