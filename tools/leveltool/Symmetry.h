#pragma once
// Whether a level's whole figure has a symmetry: a mirror or a turn about its centre that sends every node onto a
// node (within symmetryTolerance level units) and every link onto a link.
#include <string>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

inline constexpr double symmetryTolerance = 2.0;

// "mirror", "turn N" (N turns make a circle; the largest such N), or "" when the figure has neither.
std::string symmetryOf(const LevelGraph& g);

}  // namespace leveltool
