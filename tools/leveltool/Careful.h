#pragma once
// How hard a level feels to a careful player: one who never takes a move that strands the stroke at once (a move
// onto a node with no free link left while links remain), and otherwise chooses at random. What still beats such
// a player is what makes a level hard for people: a start picked among all the nodes, moves that look safe one
// move ahead and cut the figure, crossings to read through, and the length of the stroke.
#include <cstdint>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// A figure as a walker sees it. Every link here is travelled once, either way; the walk asks the link which ends
// it may leave from and how often it may still be travelled (WalkGraph::Link), so a one-way or a double link
// is a change to that struct and its two questions, not to the walk.
struct WalkGraph {
    struct Link {
        int a = 0, b = 0;  // 0-based ends
    };
    int nodes = 0;
    std::vector<Link> links;
    int crossings = 0;  // pairs of links that cross away from their ends
};

// The level's figure; links naming a node that does not exist are left out.
WalkGraph walkGraphOf(const LevelGraph& g);

struct CarefulFigures {
    double pStart = 0;       // a careful player finishes, starting from a node picked uniformly among all nodes
    double hiddenTraps = 0;  // per stroke from a valid start: moves offered that look safe one move ahead, yet
                             // leave the rest of the figure undrawable, until the stroke is lost or done
    int crossings = 0;
    int links = 0;
    double score = 0;        // the careful-player measure (below)
};

// The careful-player measure, from `strokes` careful strokes shared evenly among the valid starts (a start that
// cannot finish loses for certain, so pStart is the valid share of the nodes times the chance from there), and
// hidden traps counted along the first `trapStrokes` of them. The same arguments give the same figures.
//
//     score = -log2(pStart) + 0.5 * hiddenTraps + 0.1 * min(crossings, 10) + links / 20
//
// the coin flips the careful player must win, half a flip for every look-safe trap met on the way, and a little
// for every crossing to read through and every twenty links to draw.
inline constexpr int carefulStrokes = 20000;
inline constexpr int carefulTrapStrokes = 2000;
CarefulFigures carefulMeasure(const WalkGraph& g, int strokes = carefulStrokes, int trapStrokes = carefulTrapStrokes,
                              std::uint64_t seed = 0x63617265ull);

// The careful player's chance alone, reading one-way and double links as the game plays them: how often a
// player who never strands the stroke at once wins from a random start node (every node alike); exact where the
// search is small enough, else a fixed-seed estimate (*exact false). The measure above does not read those
// links yet.
double carefulChance(const LevelGraph& g, bool* exact = nullptr);
// carefulChance for many levels at once, spread over the machine's cores; results in the order given.
std::vector<double> carefulChances(const std::vector<LevelGraph>& levels);

}  // namespace leveltool
