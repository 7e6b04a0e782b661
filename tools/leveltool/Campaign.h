#pragma once
// The shipped campaign: 260 levels in thirteen stretches of twenty. Levels are picked from the hand-made figures
// and a pool of generated ones to follow a rising curve of blind-stroke difficulty and of size; no puzzle comes
// twice; each stretch is then ordered by difficulty, with rest levels between its steps.
#include <string>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

inline constexpr int campaignLevels = 260;
inline constexpr int stretchLength = 20;
// The largest level has this many links: past it the nodes of a generated level crowd towards the finger spacing
// and each node carries five or six links close to the minimum angle.
inline constexpr int campaignMaxLinks = 36;
// Goals the builder holds the campaign to: a blind stroke solves no level after the first stretch for sure, none
// of the last three stretches more than this often, and from the fourth stretch on more than a third of the levels
// have crossing links.
inline constexpr double lateMaxBlindChance = 0.28;
inline constexpr int lateFrom = campaignLevels - 3 * stretchLength;
inline constexpr int crossingFrom = 3 * stretchLength;

struct CampaignLevel {
    LevelGraph graph;
    std::string source;      // the figure's name, or "generated seed S" for a generated one
    double blindChance = 0;  // p_random, as the builder measured it (exact up to blindExactLinks links)
    int crossings = 0;
};

// The whole campaign, in level order; the same on every run.
std::vector<CampaignLevel> buildCampaign();

}  // namespace leveltool
