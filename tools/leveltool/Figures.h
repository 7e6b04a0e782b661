#pragma once
// Where levels come from: hand-drawn figures people recognise, and random graphs grown from a seed. Both come out
// as level graphs that pass every check of a shipped line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// A drawing as authored: points in any unit and orientation (y up), links between 1-based point numbers.
struct Figure {
    std::string name;
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<int, int>> links;
};

// The hand-made figures, in no particular order of difficulty.
const std::vector<Figure>& handMadeFigures();

// The figure scaled as large as the board's room allows, centred on the board, with its answer path. None, with
// *error set to the first problem, when the result would not pass the level checks.
std::optional<LevelGraph> placeFigure(const Figure& figure, std::string* error);

// Generated levels stay between these link counts; past the top the nodes crowd to the finger spacing.
inline constexpr int minGeneratedLinks = 3;
inline constexpr int maxGeneratedLinks = 38;
// Node centres of a generated level stay this far apart (a finger and a little), so at most this many fit.
inline constexpr double minNodeSpacing = 92.0;
inline constexpr int maxGeneratedNodes = 22;

struct GenerateOptions {
    bool crossing = false;  // at least one pair of links crosses (with room round the crossing); else none do
    bool hard = false;      // links moved about until a blind stroke fails more often
};

// A random level with exactly `links` links: nodes spread at the spacing above or more, links from a planar
// triangulation (and, with `crossing`, some that cross it), 0 or 2 odd nodes, answer path by Hierholzer. The
// same seed, count and options give the same level. None, with *error set, when the count is out of range or no
// layout passed within the tries.
std::optional<LevelGraph> generateLevel(std::uint64_t seed, int links, std::string* error,
                                        GenerateOptions options = {});

}  // namespace leveltool
