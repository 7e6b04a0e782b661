#pragma once
// The campaign's own rules, over the whole level file rather than line by line.
#include <string>
#include <vector>

#include "tools/leveltool/Check.h"

namespace leveltool {

// What the campaign's curve must show, measured on the file alone: four in five of the levels after the first
// stretch with a symmetry of the whole figure; every stretch harder on average by the careful measure than the one
// before it; from the second stretch on, the rest levels easier by it and smaller than the level before them; and
// neighbours no more than maxLinkJump links apart but into a stretch's first level. With the sources the builder
// wrote beside the file (one a line), also: every level made again from its source is the line shipped, and no
// family gives more than familyCap levels of a stretch.
std::vector<Finding> checkCampaign(const std::vector<std::string>& lines, const std::vector<std::string>* sources);

}  // namespace leveltool
