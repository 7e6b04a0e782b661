#pragma once
// Strokes over levels with one-way and double links. A double link is two strands between its nodes, each
// travelled once; a one-way link one strand that may only be left from its first node. A plain level is the case
// with neither, so these searches agree with the plain ones there; the campaign keeps its own faster code. Strokes
// themselves are found by the game's stroke finder (game/Stroke), so the tool and the game agree on them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

struct Strand {
    int a = 0, b = 0;     // 1-based nodes; a one-way strand runs from a to b
    bool oneWay = false;
};

// Every strand of the level, a double link's two after each other, in link order.
std::vector<Strand> strandsOf(const LevelGraph& g);
// The strands a stroke of this level must travel, as the answer path counts them.
int strandCount(const LevelGraph& g);

// A stroke travelling every strand once, in its direction, from the lowest-numbered node that has one; none, with
// *error set, when there is none (or the level has more strands than the search takes).
std::optional<std::vector<int>> ruleStroke(const LevelGraph& g, std::string* error = nullptr);
// Whether the answer path travels every strand once, each in its direction; *why says where it does not.
bool answerKeepsRules(const LevelGraph& g, std::string* why);

// The chance that a stroke wins, from the start nodes given (1-based, chosen uniformly), for a blind player (any
// free strand at random) or a careful one (never a move to a node where the stroke is stuck with strands left,
// unless every move is one). Exact up to 30 strands while the search stays under 1.5 million states; else Monte
// Carlo strokes from a fixed seed, and `exact` false.
inline constexpr int maxStrands = 60;
struct StrokeChance {
    double blind = 0;
    double careful = 0;
    bool exact = true;
};
StrokeChance strokeChance(const LevelGraph& g, const std::vector<int>& starts);
// The exact chance alone, over `nodes` nodes and these strands, for one walker from the starts given (1-based,
// chosen uniformly); none past 30 strands or when the search outgrows its bound.
std::optional<double> exactChance(int nodes, const std::vector<Strand>& strands, const std::vector<int>& starts, bool careful);
// The nodes a stroke may start from and still win.
std::vector<int> winnableStarts(const LevelGraph& g);

}  // namespace leveltool

namespace leveltool {

struct Difficulty;
// The difficulty table's figures for a level with one-way or double links: the chances from the starts that can
// win, the sizes (links as listed), and no traps or trail count (those follow Fleury's rule, which does not hold
// here). A plain level is measured by `measure`.
Difficulty measureWithRules(const LevelGraph& g);
// measure or measureWithRules for each level, spread over the machine's cores; results in the order given.
std::vector<Difficulty> measureLevels(const std::vector<LevelGraph>& levels);

}  // namespace leveltool

namespace leveltool {

// The puzzle a level is, for telling repeats apart: its graph up to renumbering (graphKey) and, for a level with
// one-way or double links, how many links of each kind it marks. The same figure with other marks is another
// puzzle; with the same number of marks it counts as the same, whichever links carry them.
std::string puzzleKey(const LevelGraph& g);

// The stroke's rules a shipped line with one-way or double links must pass, as problem texts: links joining every
// node, none to itself, none listed twice (a double link is one entry marked 2), a stroke that travels them all,
// and an answer path that is one.
void checkStrokeRules(const LevelGraph& g, std::vector<std::string>& out);

}  // namespace leveltool
