#pragma once
// The careful player's measure: how often a player who never makes a move that strands the stroke at once (a move
// to a node with no free link while links remain) wins, starting on any node of the level. It reads one-way and
// double links as the game plays them, so plain levels and the pack of new rules are measured alike.
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// The chance that a careful player wins from a random start node (every node of the level alike); exact where the
// search is small enough, else a fixed-seed estimate (*exact false).
double carefulChance(const LevelGraph& g, bool* exact = nullptr);
// carefulChance for many levels at once, spread over the machine's cores; results in the order given.
std::vector<double> carefulChances(const std::vector<LevelGraph>& levels);

}  // namespace leveltool
