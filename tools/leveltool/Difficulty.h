#pragma once
// How hard a level is to draw: the chance that a blind or a slightly careful player finishes, the traps along the
// shipped answer, and the plain sizes. The score orders levels inside a stretch of the campaign.
#include <cstdint>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

struct TrailCount {
    double value = 0;        // exact when !estimated (and below 2^53), else the Monte Carlo estimate
    bool estimated = false;
    bool saturated = false;  // the exact count passed 2^64; value is then a lower bound
};

struct Difficulty {
    int nodes = 0;
    int links = 0;
    int oddNodes = 0;
    int crossings = 0;     // pairs of links that cross away from their ends
    double pRandom = 0;    // a stroke picking uniformly among the free links at its node completes
    double pCareful = 0;   // the same, never stepping onto a node where it would be stuck with links left
    bool exact = true;     // false when both chances are Monte Carlo estimates
    int traps = 0;         // fatal options offered along the answer path, summed over its steps
    int trapSteps = 0;     // steps of the answer path that offer at least one fatal option
    TrailCount trails;     // distinct complete strokes, summed over the valid starts
    double score = 0;
};

// Nodes a stroke may start from and still finish: the two odd nodes, or every node when all are even.
std::vector<int> validStarts(const LevelGraph& g);

// The walk probabilities and trail counts; exact by memoised search while the number of states stays below
// maxStates, else estimated from `strokes` random strokes of a fixed seed.
struct WalkFigures {
    double pRandom = 0;
    double pCareful = 0;
    bool exact = true;
    TrailCount trails;
    std::vector<double> trailsPerStart;  // by node number - 1; 0 for nodes that are no valid start
};
inline constexpr std::size_t defaultMaxStates = 1u << 21;
inline constexpr int defaultStrokes = 200000;
WalkFigures walkExact(const LevelGraph& g, std::size_t maxStates, bool* complete);
WalkFigures walkMonteCarlo(const LevelGraph& g, int strokes, std::uint64_t seed);
WalkFigures walkFigures(const LevelGraph& g);

// Fleury's rule along the answer path: an option is fatal when it crosses a bridge of the links still free while
// another link is free at the node. Returns {fatal options, steps with one}.
std::pair<int, int> countTraps(const LevelGraph& g);
int countCrossings(const LevelGraph& g);

// The combined score: -log2(p_careful) + 0.25 per trap step + 0.04 per link.
double difficultyScore(double pCareful, int trapSteps, int links);
Difficulty measure(const LevelGraph& g);

}  // namespace leveltool
