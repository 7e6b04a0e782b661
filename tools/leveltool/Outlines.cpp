#include "tools/leveltool/Outlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Symmetry.h"

namespace leveltool {

namespace {

using G = BoardGeometry;

constexpr double pi = 3.14159265358979323846;
// Variants kept per family and link count: enough to choose from, few enough that no family floods the pool.
constexpr int variantsPerSize = 10;
constexpr int variantsPerVariety = 3;
constexpr int fewestLinks = 8;

// A figure drawn point by point; links are 1-based and never doubled.
struct Sketch {
    Figure f;
    int point(double x, double y) {
        f.points.emplace_back(x, y);
        return static_cast<int>(f.points.size());
    }
    int polar(double radius, double deg) { return point(radius * std::cos(deg * pi / 180), radius * std::sin(deg * pi / 180)); }
    void link(int a, int b) {
        const auto key = std::minmax(a, b);
        if (a != b && std::none_of(f.links.begin(), f.links.end(), [&](const auto& l) { return std::minmax(l.first, l.second) == key; }))
            f.links.emplace_back(a, b);
    }
    // Links round the points in order, closing the loop.
    void loop(const std::vector<int>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) link(p[i], p[(i + 1) % p.size()]);
    }
};

// Worth placing at all: a size the campaign uses, and 0 or 2 odd nodes (placing is the expensive part).
bool drawable(const Figure& f) {
    const int links = static_cast<int>(f.links.size());
    if (links < fewestLinks || links > campaignMaxLinks) return false;
    std::vector<int> degree(f.points.size() + 1, 0);
    for (const auto& [a, b] : f.links) ++degree[a], ++degree[b];
    const long odd = std::count_if(degree.begin() + 1, degree.end(), [](int d) { return d % 2 == 1; });
    return (odd == 0 || odd == 2) && std::find(degree.begin() + 1, degree.end(), 0) == degree.end();
}

// Keeps the first few variants per family and link count that place on the board with a symmetry of the whole
// figure.
class Collector {
public:
    // The figure, and the figure opened below and above: the lowest (highest) link across the upright axis, whose
    // ends are each other's mirror images, left out. That keeps the mirror and leaves two odd nodes, so where to
    // start matters, as it does not on a figure turned onto itself.
    // `variety` splits a family's allowance (a letter's shape), so that the first shapes do not take it all.
    void offer(Figure f, const std::string& variety = "") {
        const std::size_t plain = f.links.size();
        std::size_t lowest = plain, highest = plain;
        for (std::size_t k = 0; k < plain; ++k) {
            const auto [ax, ay] = f.points[static_cast<std::size_t>(f.links[k].first - 1)];
            const auto [bx, by] = f.points[static_cast<std::size_t>(f.links[k].second - 1)];
            if (std::abs(ax + bx) > 1e-9 || std::abs(ay - by) > 1e-9 || std::abs(ax) < 1e-9) continue;
            if (lowest == plain || ay < f.points[static_cast<std::size_t>(f.links[lowest].first - 1)].second) lowest = k;
            if (highest == plain || ay > f.points[static_cast<std::size_t>(f.links[highest].first - 1)].second) highest = k;
        }
        auto open = [&](std::size_t k, const char* where) {
            Figure opened = f;
            opened.links.erase(opened.links.begin() + static_cast<long>(k));
            opened.name += where;
            offerOne(std::move(opened), variety);
        };
        if (lowest != plain) open(lowest, ", opened below");
        if (highest != lowest) open(highest, ", opened above");
        offerOne(std::move(f), variety);
    }
    std::vector<Figure> out;

private:
    void offerOne(Figure f, const std::string& variety) {
        if (!drawable(f)) return;
        const std::string family = f.name.substr(0, f.name.find(':'));
        int& kept = kept_[{family + variety, static_cast<int>(f.links.size())}];
        if (kept >= (variety.empty() ? variantsPerSize : variantsPerVariety) || !names_.insert(f.name).second) return;
        const std::optional<LevelGraph> placed = placeFigure(f, nullptr);
        if (!placed || symmetryOf(*placed).empty()) return;
        ++kept;
        out.push_back(std::move(f));
    }
    std::map<std::pair<std::string, int>, int> kept_;
    std::set<std::string> names_;
};

// ---- houses: storeys of rooms under a roof, some rooms crossed by both diagonals ----

// Rooms are `columns` wide and `storeys` high; cross[j][i] marks a room with both diagonals, diagonal[j][i] one
// diagonal, leaning towards the figure's middle so that the mirror keeps it.
Figure house(int columns, int storeys, const std::vector<std::vector<int>>& rooms, bool kingPost, const std::string& name) {
    Sketch s;
    s.f.name = name;
    const double h = 0.85;
    std::vector<std::vector<int>> at(storeys + 1, std::vector<int>(columns + 1));
    for (int j = 0; j <= storeys; ++j)
        for (int i = 0; i <= columns; ++i) at[j][i] = s.point(i, j * h);
    for (int j = 0; j <= storeys; ++j)
        for (int i = 0; i <= columns; ++i) {
            if (i < columns) s.link(at[j][i], at[j][i + 1]);
            if (j < storeys) s.link(at[j][i], at[j + 1][i]);
        }
    const int apex = s.point(columns / 2.0, storeys * h + 0.45 + 0.35 * columns);
    s.link(at[storeys][0], apex);
    s.link(apex, at[storeys][columns]);
    if (kingPost && columns % 2 == 0) s.link(apex, at[storeys][columns / 2]);
    for (int j = 0; j < storeys; ++j)
        for (int i = 0; i < columns; ++i) {
            const int kind = rooms[j][i];
            const bool left = 2 * i + 1 < columns;
            if (kind == 1 || (kind == 2 && left)) s.link(at[j][i], at[j + 1][i + 1]);
            if (kind == 1 || (kind == 2 && !left && 2 * i + 1 > columns)) s.link(at[j][i + 1], at[j + 1][i]);
        }
    return s.f;
}

void houses(Collector& c) {
    for (int storeys = 1; storeys <= 3; ++storeys)
        for (int columns = 1; columns <= 3; ++columns) {
            const int half = (columns + 1) / 2;  // rooms up to the middle; the mirror gives the rest
            const int orbits = half * storeys;
            int choices = 1;
            for (int k = 0; k < orbits; ++k) choices *= 3;
            for (int code = 0; code < choices; ++code)
                for (bool kingPost : {false, true}) {
                    std::vector<std::vector<int>> rooms(storeys, std::vector<int>(columns, 0));
                    bool fits = true;
                    std::string pattern;
                    for (int k = 0, v = code; k < orbits; ++k, v /= 3) {
                        const int j = k / half, i = k % half, kind = v % 3;
                        // The middle room of an odd row is its own mirror image: both diagonals or none.
                        if (kind == 2 && 2 * i + 1 == columns) fits = false;
                        rooms[j][i] = rooms[j][columns - 1 - i] = kind;
                        pattern += "-XN"[kind];
                    }
                    if (!fits || (kingPost && columns % 2)) continue;
                    c.offer(house(columns, storeys, rooms, kingPost,
                                  "house: " + std::to_string(storeys) + " storeys of " + std::to_string(columns) +
                                      ", rooms " + pattern + (kingPost ? ", king post" : "")));
                }
        }
}

// ---- stars: points and notches, the notches joined inside, the points maybe by a ring ----

// The star's `points` tips at radius 1 and notches at `notch`; the notches joined by every step in `inner` (a step
// of 2 or more crosses), the tips by a ring round them when `ring`.
Figure star(int points, double notch, const std::vector<int>& inner, bool ring, const std::string& name) {
    Sketch s;
    s.f.name = name;
    std::vector<int> tip, dip;
    for (int i = 0; i < points; ++i) {
        tip.push_back(s.polar(1.0, 90 + 360.0 * i / points));
        dip.push_back(s.polar(notch, 90 + 180.0 / points + 360.0 * i / points));
    }
    for (int i = 0; i < points; ++i) {
        s.link(tip[i], dip[i]);
        s.link(dip[i], tip[(i + 1) % points]);
        if (ring) s.link(tip[i], tip[(i + 1) % points]);
        for (int step : inner) s.link(dip[i], dip[(i + step) % points]);
    }
    return s.f;
}

void stars(Collector& c) {
    for (int points = 5; points <= 9; ++points)
        for (double notch : {0.5, 0.62, 0.4})
            for (int mask = 0; mask < 8; ++mask)
                for (bool ring : {false, true}) {
                    std::vector<int> inner;
                    std::string steps;
                    for (int step = 1; step <= 3; ++step)
                        if ((mask >> (step - 1)) & 1 && 2 * step < points) inner.push_back(step), steps += std::to_string(step);
                    if (static_cast<int>(inner.size()) != __builtin_popcount(mask)) continue;
                    c.offer(star(points, notch, inner, ring,
                                 "star: " + std::to_string(points) + " points, notches " +
                                     std::to_string(static_cast<int>(notch * 100)) + "%, inner steps " +
                                     (steps.empty() ? "none" : steps) + (ring ? ", ring" : "")));
                }
}

// ---- nested polygons: each polygon's corners on the sides of the one round it ----

// `sides` corners; each inner polygon's corners split the sides of the one round it at `split` of their length
// (a half keeps the mirrors, a third turns the figure into a spiral). The innermost polygon may carry its star.
// Returns the outermost polygon's corners too, for figures built round it.
Figure nested(int sides, int depth, double split, bool innerStar, const std::string& name, std::vector<int>* outer = nullptr,
              Sketch* into = nullptr, double radius = 1.0) {
    Sketch own;
    Sketch& s = into ? *into : own;
    if (!into) s.f.name = name;
    std::vector<int> ring;
    std::vector<std::pair<double, double>> pos;
    for (int i = 0; i < sides; ++i) {
        const double a = (90 + 180.0 / sides + 360.0 * i / sides) * pi / 180;
        pos.emplace_back(radius * std::cos(a), radius * std::sin(a));
        ring.push_back(s.point(pos.back().first, pos.back().second));
    }
    if (outer) *outer = ring;
    for (int level = 1; level < depth; ++level) {
        std::vector<int> next;
        std::vector<std::pair<double, double>> nextPos;
        for (int i = 0; i < sides; ++i) {
            const auto [x0, y0] = pos[i];
            const auto [x1, y1] = pos[(i + 1) % sides];
            nextPos.emplace_back(x0 + (x1 - x0) * split, y0 + (y1 - y0) * split);
            next.push_back(s.point(nextPos.back().first, nextPos.back().second));
        }
        for (int i = 0; i < sides; ++i) {
            s.link(ring[i], next[i]);
            s.link(next[i], ring[(i + 1) % sides]);
        }
        ring = std::move(next);
        pos = std::move(nextPos);
    }
    s.loop(ring);
    if (innerStar)
        for (int i = 0; i < sides; ++i) s.link(ring[i], ring[(i + 2) % sides]);
    return s.f;
}

void nestedPolygons(Collector& c) {
    for (int sides = 3; sides <= 8; ++sides)
        for (int depth = 2; depth <= 4; ++depth)
            for (double split : {0.5, 1.0 / 3})
                for (bool innerStar : {false, true}) {
                    if (innerStar && sides < 5) continue;
                    c.offer(nested(sides, depth, split, innerStar,
                                   "nested polygons: " + std::to_string(depth) + " of " + std::to_string(sides) +
                                       (split < 0.5 ? ", turned" : "") + (innerStar ? ", star inside" : "")));
                }
}

// ---- flowers: petals round a heart, loops from one centre or from a ring of nodes ----

enum class Petal { fromCentre, fromRing, arch };

// `petals` petals of width `spread` degrees either side of their middle line; a petal is a loop out of the centre
// or out of a node of the heart ring, or an arch from one heart node to the next. A ring may join the petals' tips;
// wide petals cross their neighbours.
Figure flower(int petals, Petal kind, double spread, bool tipRing, int heartDepth, const std::string& name) {
    Sketch s;
    s.f.name = name;
    std::vector<int> heart;
    int centre = 0;
    if (kind == Petal::fromCentre)
        centre = s.point(0, 0);
    else if (heartDepth > 0)
        nested(petals, heartDepth, 0.5, false, "", &heart, &s, 0.38);
    std::vector<int> tip(petals);
    for (int i = 0; i < petals; ++i) {
        const double mid = 90 + 360.0 * i / petals;
        const double from = kind == Petal::arch ? mid + 180.0 / petals : mid;
        const int left = s.polar(0.68, from - spread), right = s.polar(0.68, from + spread);
        tip[i] = s.polar(1.0, from);
        const int base = kind == Petal::fromCentre ? centre : heart[i];
        const int end = kind == Petal::arch ? heart[(i + 1) % petals] : base;
        s.link(base, left);
        s.link(left, tip[i]);
        s.link(tip[i], right);
        s.link(right, end);
    }
    if (tipRing) s.loop(tip);
    return s.f;
}

void flowers(Collector& c) {
    const char* kinds[] = {"from the centre", "from a heart ring", "arches"};
    for (int petals = 3; petals <= 8; ++petals)
        for (int k = 0; k < 3; ++k)
            for (double spread : {14.0, 24.0, 34.0})
                for (bool tipRing : {false, true})
                    for (int heart = 1; heart <= (k == 0 ? 1 : 3); ++heart)
                        c.offer(flower(petals, static_cast<Petal>(k), spread, tipRing, heart,
                                       "flower: " + std::to_string(petals) + " petals " + kinds[k] + ", " +
                                           std::to_string(static_cast<int>(spread)) + " degrees wide" +
                                           (tipRing ? ", tips ringed" : "") +
                                           (k > 0 && heart > 1 ? ", heart of " + std::to_string(heart) : "")));
}

// ---- fish: a body of two arcs, ribs and crossed ribs between them, a tail ----

Figure fish(int arc, int ribs, int crossed, bool closedTail, bool spine, const std::string& name) {
    Sketch s;
    s.f.name = name;
    const double length = 1.0 + 0.55 * arc;
    const int nose = s.point(0, 0);
    std::vector<int> top, bottom, axis;
    for (int j = 0; j < arc; ++j) {
        const double x = length * (j + 1) / (arc + 1);
        const double y = 0.85 * std::sin(pi * (j + 1) / (arc + 1)) + 0.1;
        top.push_back(s.point(x, y));
        bottom.push_back(s.point(x, -y));
    }
    const int joint = s.point(length, 0);
    const int upper = s.point(length + 0.9, 0.75), lower = s.point(length + 0.9, -0.75);
    std::vector<int> upperLine{nose}, lowerLine{nose};
    upperLine.insert(upperLine.end(), top.begin(), top.end());
    lowerLine.insert(lowerLine.end(), bottom.begin(), bottom.end());
    upperLine.push_back(joint), lowerLine.push_back(joint);
    for (std::size_t i = 0; i + 1 < upperLine.size(); ++i) s.link(upperLine[i], upperLine[i + 1]), s.link(lowerLine[i], lowerLine[i + 1]);
    s.link(joint, upper), s.link(joint, lower);
    if (closedTail) s.link(upper, lower);
    for (int j = 0; j < arc; ++j)
        if ((ribs >> j) & 1) s.link(top[j], bottom[j]);
    for (int j = 0; j + 1 < arc; ++j)
        if ((crossed >> j) & 1) s.link(top[j], bottom[j + 1]), s.link(bottom[j], top[j + 1]);
    if (spine) s.link(nose, joint);
    return s.f;
}

void fishes(Collector& c) {
    for (int arc = 2; arc <= 5; ++arc)
        for (int ribs = 0; ribs < (1 << arc); ++ribs)
            for (int crossed = 0; crossed < (1 << (arc - 1)); ++crossed)
                for (bool closedTail : {true, false})
                    for (bool spine : {false, true}) {
                        std::string pattern;
                        for (int j = 0; j < arc; ++j) pattern += (ribs >> j) & 1 ? '|' : '.';
                        pattern += "/";
                        for (int j = 0; j + 1 < arc; ++j) pattern += (crossed >> j) & 1 ? 'X' : '.';
                        c.offer(fish(arc, ribs, crossed, closedTail, spine,
                                     "fish: body of " + std::to_string(arc) + ", ribs " + pattern +
                                         (closedTail ? "" : ", open tail") + (spine ? ", spine" : "")));
                    }
}

// ---- lattices: a grid of squares, some crossed by both diagonals, kept whole under both mirrors ----

Figure lattice(int wide, int high, const std::vector<std::vector<bool>>& crossedCells, const std::string& name) {
    Sketch s;
    s.f.name = name;
    std::vector<std::vector<int>> at(high + 1, std::vector<int>(wide + 1));
    for (int j = 0; j <= high; ++j)
        for (int i = 0; i <= wide; ++i) at[j][i] = s.point(i, j);
    for (int j = 0; j <= high; ++j)
        for (int i = 0; i <= wide; ++i) {
            if (i < wide) s.link(at[j][i], at[j][i + 1]);
            if (j < high) s.link(at[j][i], at[j + 1][i]);
        }
    for (int j = 0; j < high; ++j)
        for (int i = 0; i < wide; ++i)
            if (crossedCells[j][i]) s.link(at[j][i], at[j + 1][i + 1]), s.link(at[j][i + 1], at[j + 1][i]);
    return s.f;
}

void lattices(Collector& c) {
    for (int wide = 2; wide <= 4; ++wide)
        for (int high = 2; high <= wide; ++high) {
            // Cells up to the middle both ways; the two mirrors give the rest.
            const int hw = (wide + 1) / 2, hh = (high + 1) / 2;
            for (int mask = 1; mask < (1 << (hw * hh)); ++mask) {
                std::vector<std::vector<bool>> cells(high, std::vector<bool>(wide, false));
                std::string pattern;
                for (int j = 0; j < hh; ++j)
                    for (int i = 0; i < hw; ++i) {
                        const bool on = (mask >> (j * hw + i)) & 1;
                        cells[j][i] = cells[j][wide - 1 - i] = cells[high - 1 - j][i] = cells[high - 1 - j][wide - 1 - i] = on;
                        pattern += on ? 'X' : '.';
                    }
                c.offer(lattice(wide, high, cells,
                                "lattice: " + std::to_string(wide) + " by " + std::to_string(high) + ", crossed " + pattern));
            }
        }
}

// ---- letters: block capitals drawn as the outline of their cells, with rungs and diagonals inside ----

// A capital as cells of a grid, rows from the top, '#' a cell; drawn as the outline of its cells, with some inner
// sides of neighbouring cells (rungs) and diagonals across cells, chosen so that the letter's mirror keeps them.
struct Letter {
    const char* name;
    std::vector<std::string> rows;
};

const std::vector<Letter>& letterShapes() {
    static const std::vector<Letter> shapes{
        {"A", {"###", "#.#", "###", "#.#"}},           {"H", {"#.#", "###", "#.#"}},
        {"H", {"#.#", "#.#", "###", "#.#", "#.#"}},     {"M", {"#...#", "##.##", "#.#.#", "#...#"}},
        {"W", {"#...#", "#.#.#", "##.##", "#...#"}},    {"E", {"###", "##.", "###"}},
        {"E", {"###", "#..", "###", "#..", "###"}},     {"T", {"###", ".#.", ".#.", ".#."}},
        {"U", {"#.#", "#.#", "#.#", "###"}},            {"O", {"###", "#.#", "#.#", "###"}},
        {"X", {"#.#", ".#.", "#.#"}},                   {"I", {"###", ".#.", ".#.", "###"}},
        {"Y", {"#.#", "###", ".#.", ".#."}},            {"C", {"###", "#..", "#..", "###"}},
        {"V", {"#.#", "#.#", ".#."}},                   {"K", {"#.#", "##.", "#.#"}},
        {"A", {"###", "#.#", "###", "#.#", "#.#"}},     {"O", {"###", "#.#", "#.#", "#.#", "###"}},
        {"U", {"#.#", "#.#", "#.#", "#.#", "###"}},     {"B", {"##.", "#.#", "##.", "#.#", "##."}},
        {"D", {"##.", "#.#", "#.#", "#.#", "##."}},     {"H", {"#.#", "#.#", "###", "#.#"}},
        {"I", {"###", ".#.", ".#.", ".#.", "###"}},     {"T", {"###", ".#.", ".#.", ".#.", ".#."}},
        {"X", {"#.#", "#.#", ".#.", "#.#", "#.#"}},     {"C", {"###", "#..", "#..", "#..", "###"}},
        {"K", {"#.#", "##.", "#..", "##.", "#.#"}},     {"Y", {"#.#", "#.#", "###", ".#.", ".#."}},
        {"S", {"###", "#..", "###", "..#", "###"}},     {"Z", {"###", "..#", ".#.", "#..", "###"}},
        {"N", {"#..#", "##.#", "#.##", "#..#"}}};
    return shapes;
}

void letters(Collector& c) {
    using Corner = std::pair<int, int>;
    using Side = std::pair<Corner, Corner>;
    for (const Letter& letter : letterShapes()) {
        const int high = static_cast<int>(letter.rows.size()), wide = static_cast<int>(letter.rows[0].size());
        auto on = [&](int i, int j) { return i >= 0 && j >= 0 && i < wide && j < high && letter.rows[high - 1 - j][i] == '#'; };
        // Cells take the board's shape, not squares: a letter of three by five keeps room for a crossing in a cell.
        const double cellWide = (G::boardWidth - 2 * G::margin) / wide, cellHigh = (G::boardHeight - 2 * G::margin) / high;
        // Letters that read the same mirrored left to right keep that mirror; those that read the same upside
        // down (S, Z, N) that half turn; the others (E, C, K) the mirror top to bottom.
        bool upright = true, turned = true;
        for (int j = 0; j < high; ++j) {
            const std::string& row = letter.rows[j];
            upright = upright && std::equal(row.begin(), row.end(), row.rbegin());
            turned = turned && std::equal(row.begin(), row.end(), letter.rows[high - 1 - j].rbegin());
        }
        turned = turned && !upright;
        auto mirror = [&](Corner p) {
            if (upright) return Corner{wide - p.first, p.second};
            return turned ? Corner{wide - p.first, high - p.second} : Corner{p.first, high - p.second};
        };
        auto image = [&](Side e) {
            const Corner a = mirror(e.first), b = mirror(e.second);
            return a < b ? Side{a, b} : Side{b, a};
        };
        // The outline (sides of a cell with no cell beyond), the inner sides between two cells in mirror pairs
        // (rungs), and the cells in mirror pairs.
        std::vector<Side> outline, rungs;
        std::vector<Corner> cells;
        for (int j = 0; j < high; ++j)
            for (int i = 0; i < wide; ++i) {
                if (!on(i, j)) continue;
                const Side below{{i, j}, {i + 1, j}}, left{{i, j}, {i, j + 1}};
                const Side above{{i, j + 1}, {i + 1, j + 1}}, right{{i + 1, j}, {i + 1, j + 1}};
                if (!on(i, j - 1)) outline.push_back(below);
                if (!on(i - 1, j)) outline.push_back(left);
                if (!on(i, j + 1)) outline.push_back(above);
                if (!on(i + 1, j)) outline.push_back(right);
                for (const auto& [inner, beyond] : {std::pair{right, on(i + 1, j)}, std::pair{above, on(i, j + 1)}})
                    if (beyond && image(inner) >= inner) rungs.push_back(inner);
                const Corner m = upright ? Corner{wide - 1 - i, j}
                                         : turned ? Corner{wide - 1 - i, high - 1 - j} : Corner{i, high - 1 - j};
                if (m >= Corner{i, j}) cells.push_back({i, j});
            }
        long choices = 1L << rungs.size();
        for (std::size_t k = 0; k < cells.size(); ++k) choices *= 3;
        // Large letters have too many variants to try them all: an even spread of them.
        const long step = std::max(1L, choices / 6000);
        for (long code = 0; code < choices; code += step) {
            Sketch s;
            std::map<Corner, int> at;
            auto side = [&](Side e) {
                for (const Side& one : {e, image(e)}) {
                    int ends[2];
                    for (int k = 0; k < 2; ++k) {
                        const Corner p = k ? one.second : one.first;
                        auto [it, fresh] = at.try_emplace(p, 0);
                        if (fresh) it->second = s.point(p.first * cellWide, p.second * cellHigh);
                        ends[k] = it->second;
                    }
                    s.link(ends[0], ends[1]);
                }
            };
            for (const Side& e : outline) side(e);
            std::string pattern;
            long v = code;
            bool repeat = false;
            for (const auto& [i, j] : cells) {
                const int kind = static_cast<int>(v % 3);
                v /= 3;
                pattern += "-XN"[kind];
                const Side rising{{i, j}, {i + 1, j + 1}}, falling{{i, j + 1}, {i + 1, j}};
                // A cell on the mirror's axis turns one diagonal into the other: it takes both or none.
                if (kind == 2 && image(rising) == Side{falling.first, falling.second}) repeat = true;
                if (kind >= 1) side(rising);
                if (kind == 1) side(falling);
            }
            if (repeat) continue;
            pattern += '/';
            for (const Side& e : rungs) {
                const bool take = v & 1;
                v >>= 1;
                pattern += take ? '|' : '.';
                if (take) side(e);
            }
            s.f.name = std::string("letter ") + letter.name + ": " + std::to_string(wide) + " by " +
                       std::to_string(high) + ", cells " + pattern;
            c.offer(std::move(s.f), std::to_string(high));
        }
    }
}

// ---- combined: a star or a flower round nested polygons ----

void combined(Collector& c) {
    for (int sides = 4; sides <= 8; ++sides)
        for (int depth = 1; depth <= 3; ++depth)
            for (bool ring : {false, true}) {
                // A star whose notches are the corners of the nested polygons.
                Sketch s;
                s.f.name = "combined: star of " + std::to_string(sides) + " round " + std::to_string(depth) +
                           " nested polygons" + (ring ? ", ring" : "");
                std::vector<int> notch;
                nested(sides, depth, 0.5, false, "", &notch, &s, 0.5);
                std::vector<int> tip;
                for (int i = 0; i < sides; ++i) tip.push_back(s.polar(1.0, 90 + 360.0 * i / sides));
                for (int i = 0; i < sides; ++i) {
                    s.link(tip[i], notch[i]);
                    s.link(tip[i], notch[(i + sides - 1) % sides]);
                    if (ring) s.link(tip[i], tip[(i + 1) % sides]);
                }
                c.offer(s.f);
            }
}

}  // namespace

std::vector<Figure> outlineFigures() {
    Collector c;
    houses(c);
    stars(c);
    nestedPolygons(c);
    flowers(c);
    fishes(c);
    lattices(c);
    combined(c);
    letters(c);
    return c.out;
}

}  // namespace leveltool
