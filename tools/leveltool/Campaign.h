#pragma once
// The shipped campaign: 260 levels in thirteen stretches of twenty. Ten lessons open it; the rest are picked from
// the hand-made, parametric and grown figures (and a few generated nets) to follow a rising curve of the
// careful-player measure and of size; no puzzle comes twice, nor nearly; each stretch is then ordered by that
// measure, with smaller, easier rest levels between its steps.
#include <array>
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
// The opening lessons, levels 1 to this, each teaching one thing in its own way.
inline constexpr int lessonCount = 10;
// From the second stretch on, at least this share of each stretch has a symmetry of the whole figure, and no
// family gives more than familyCap levels of a stretch.
inline constexpr int asymmetricCap = 2;
inline constexpr int familyCap = 5;
// Neighbouring levels differ by at most this many links, but across the start of a stretch.
inline constexpr int maxLinkJump = 10;
// Rest levels: from the second stretch on, levels 6, 11 and 16 of a stretch (these places within it) are easier
// by the careful measure and smaller than the level before them, so a stretch climbs in steps with a breather
// between them.
inline constexpr std::array<int, 3> restSlots{5, 10, 15};
// From the second stretch on, at least this share of the levels have a symmetry of the whole figure.
inline constexpr double symmetricShare = 0.8;

struct CampaignLevel {
    LevelGraph graph;
    std::string source;      // the figure's name, or "generated seed S" for a generated one
    double blindChance = 0;  // p_random, as the builder measured it (exact up to blindExactLinks links)
    double careful = 0;      // the careful-player measure, as the builder measured it (fewer strokes than stats)
    int crossings = 0;
};

// The whole campaign, in level order; the same on every run.
std::vector<CampaignLevel> buildCampaign();

}  // namespace leveltool
