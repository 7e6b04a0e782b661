#pragma once
// How hard a level is to draw: the chance that a blind or a slightly careful player finishes, the traps along the
// shipped answer, and the plain sizes. The score, the bits a blind stroke has to guess, is what the campaign's
// curve follows.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// splitmix64: a fixed, portable sequence, so estimates and generated levels are the same on every machine (the
// standard distributions are not).
struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int k) { return k <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(k)); }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
};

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
    TrailCount trails;     // distinct complete strokes, summed over the valid starts
    double score = 0;
};

// Nodes a stroke may start from and still finish: the two odd nodes, or every node when all are even.
std::vector<int> validStarts(const LevelGraph& g);

// The walk chances and trail counts. walkExact searches every stroke, memoised on (links used, current node), and
// gives up (*complete false) past maxStates states; walkMonteCarlo plays `strokes` strokes of each walker from a
// fixed seed, shared evenly among the valid starts; walkFigures picks one of the two.
struct WalkFigures {
    double pRandom = 0;
    double pCareful = 0;
    bool exact = true;
    TrailCount trails;
};
// The exact search takes a quarter of a second at 30 links and passes a second near 34, as the live states pass a
// million; beyond 30 links the estimate is as good for ordering levels and ten times cheaper.
inline constexpr int maxExactLinks = 30;
inline constexpr std::size_t defaultMaxStates = 1500000;
inline constexpr int defaultStrokes = 50000;  // per walker, so 100000 strokes in all
WalkFigures walkExact(const LevelGraph& g, std::size_t maxStates, bool* complete);
WalkFigures walkMonteCarlo(const LevelGraph& g, int strokes, std::uint64_t seed);
WalkFigures walkFigures(const LevelGraph& g);
// p_random alone from `strokes` blind strokes shared among the valid starts: a quick estimate for comparing close
// variants of one level (the same seed gives both the same strokes wherever they agree).
double blindChanceEstimate(const LevelGraph& g, int strokes, std::uint64_t seed);
// p_random for sorting many levels quickly: exact up to blindExactLinks links, else estimated from
// blindStrokes strokes with a fixed seed (within about 0.01 of the exact figure).
inline constexpr int blindExactLinks = 20;
inline constexpr int blindStrokes = 6000;
double blindChance(const LevelGraph& g);
// Distinct complete strokes from node `start` (1-based), valid start or not; none past maxStates states.
std::optional<double> trailsFrom(const LevelGraph& g, int start, std::size_t maxStates = defaultMaxStates);

// Fleury's rule along the answer path: an option is fatal when it crosses a bridge of the links still free while
// another link is free at the node. Returns the fatal options offered, summed over the steps.
int countTraps(const LevelGraph& g);
int countCrossings(const LevelGraph& g);

// The score: -log2(p_random), the number of even coin flips a stroke drawn without thought has to win. A chance of
// 0 (an estimate that saw no finished stroke) counts as just under one in the strokes tried.
double blindBits(double pRandom, bool exact);
Difficulty measure(const LevelGraph& g);
// measure for many levels at once, spread over the machine's cores; results in the order given.
std::vector<Difficulty> measureAll(const std::vector<LevelGraph>& levels);
// Runs job(0) .. job(count - 1) on up to eight threads; each job must touch only its own results.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace leveltool
