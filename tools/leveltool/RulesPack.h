#pragma once
// The pack of new rules: 60 levels in three stretches of twenty. The first six teach, three for each rule (the
// rule alone, then with a trap, then among crossing links); the rest mix one-way and double links on generated
// figures, each stretch harder for a careful player than the last, the end harder than the campaign's last level.
#include <string>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

inline constexpr int rulesPackLevels = 60;
inline constexpr int rulesLessons = 6;

struct PackLevel {
    LevelGraph graph;
    std::string source;   // "generated seed S", with what was marked
    double careful = 0;   // carefulChance, as the builder measured it
};

// The careful player's bits, -log2(carefulChance): the measure the pack's curve follows.
double carefulBits(double carefulChance);

// Where the pack's curve ends, in careful bits: past the campaign's last level (6.6 bits when the pack was made;
// the test ShippedRulesPack holds the pack to beating whatever the campaign's last level is).
inline constexpr double rulesEndBits = 7.2;

// The whole pack, in level order; the same on every run.
std::vector<PackLevel> buildRulesPack();
// `generate --rules`: the pack's level file on stdout, a summary per stretch on stderr.
int printRulesPack();

}  // namespace leveltool
