#pragma once
// A level as the tool reasons about it: node positions in level units and links between 1-based node numbers.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/FigureRules.h"
#include "game/LinkKind.h"

namespace leveltool {

struct LevelGraph {
    std::vector<std::pair<double, double>> nodes;  // node number n is nodes[n - 1]; level units, y up
    std::vector<std::pair<int, int>> links;        // 1-based node numbers, in file order
    std::vector<int> answer;                        // 1-based node numbers, in drawing order
    std::vector<LinkKind> kinds = {};               // each link's kind; empty when every link is plain
};

using ::BoardGeometry;

// The kind of link k: plain unless `kinds` says otherwise.
LinkKind kindOf(const LevelGraph& g, std::size_t k);
bool hasMarkedLinks(const LevelGraph& g);

// The level line in the shipped form: plain entry positions, numbers written as JSON numbers.
std::string toLevelLine(const LevelGraph& g);
// Reads a line with the game's own level reader; none (and *error set) when the line does not parse.
std::optional<LevelGraph> graphFromLine(const std::string& line, std::string* error);

}  // namespace leveltool
