#pragma once
// How hard a level feels to a careful player: one who never takes a move that strands the stroke at once (a move
// onto a node with no free link left while links remain), and otherwise chooses at random. What still beats such
// a player is what makes a level hard for people: a start picked among all the nodes, moves that look safe one
// move ahead and cut the figure, crossings to read through, and the length of the stroke.
#include <cstdint>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// A figure as a walker sees it: the walk asks a link which ends it may leave from and how often it may still be
// travelled, so a one-way or a double link is read here and nowhere else in the walk.
struct WalkGraph {
    struct Link {
        int a = 0, b = 0;     // 0-based ends
        bool oneWay = false;  // left only from a
        int passes = 1;       // a double link is travelled twice
    };
    int nodes = 0;
    std::vector<Link> links;
    int crossings = 0;  // pairs of links that cross away from their ends
};

// The level's figure, its one-way and double links as the game plays them; links naming a node that does not
// exist are left out.
WalkGraph walkGraphOf(const LevelGraph& g);

struct CarefulFigures {
    double pStart = 0;       // a careful player finishes, starting from a node picked uniformly among all nodes
    bool exact = false;      // pStart from the exact search, not from strokes
    double hiddenTraps = 0;  // per stroke from a valid start: moves offered that look safe one move ahead, yet
                             // leave the rest of the figure undrawable, until the stroke is lost or done
    int crossings = 0;
    int links = 0;
    double score = 0;        // the careful-player measure (below)
};

// The careful-player measure, from `strokes` careful strokes shared evenly among the valid starts (a start that
// cannot finish loses for certain, so pStart is the valid share of the nodes times the chance from there), and
// hidden traps counted along the first `trapStrokes` of them. With `exactUpTo`, a figure of at most that many
// strands (a double link is two) gets its pStart from the exact search instead, while the search stays small;
// the strokes still count the traps. The same arguments give the same figures.
//
//     score = -log2(pStart) + 0.5 * hiddenTraps + 0.1 * min(crossings, 10) + links / 20
//
// the coin flips the careful player must win, half a flip for every look-safe trap met on the way, and a little
// for every crossing to read through and every twenty links to draw.
inline constexpr int carefulStrokes = 20000;
inline constexpr int carefulTrapStrokes = 2000;
// The campaign's curve is held to the measure from fewer strokes (about 0.1 off the full one), the same in the
// builder and in `check`, so both see the same figures.
inline constexpr int curveStrokes = 4000;
inline constexpr int curveTrapStrokes = 400;
// The exact search's reach: a quarter of a second at most.
inline constexpr int carefulExactStrands = 30;
CarefulFigures carefulMeasure(const WalkGraph& g, int strokes = carefulStrokes, int trapStrokes = carefulTrapStrokes,
                              std::uint64_t seed = 0x63617265ull, int exactUpTo = 0);

// The measure's pStart alone, for a level read with its one-way and double links (the rules pack's curve): exact
// where the search reaches (*exact true), else from 40000 strokes.
double carefulChance(const LevelGraph& g, bool* exact = nullptr);
// carefulChance for many levels at once, spread over the machine's cores; results in the order given.
std::vector<double> carefulChances(const std::vector<LevelGraph>& levels);

}  // namespace leveltool
