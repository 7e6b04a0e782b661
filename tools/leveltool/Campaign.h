#pragma once
// The shipped campaign: 260 levels in thirteen stretches of twenty. Levels are picked from the hand-made figures
// and a pool of generated ones to follow a rising curve of difficulty and size; each stretch is then ordered by
// difficulty, with rest levels between its steps.
#include <string>
#include <vector>

#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

inline constexpr int campaignLevels = 260;
inline constexpr int stretchLength = 20;
// The largest level has this many links: past it the nodes of a generated level crowd towards the finger spacing
// and each node carries five or six links close to the minimum angle.
inline constexpr int campaignMaxLinks = 36;

struct CampaignLevel {
    LevelGraph graph;
    std::string source;  // the figure's name, or "generated seed S" for a generated one
    Difficulty difficulty;
};

// The whole campaign, in level order; the same on every run.
std::vector<CampaignLevel> buildCampaign();

}  // namespace leveltool
