#pragma once
// Where a campaign level comes from, as the campaign builder names it: a figure's name ("house of Nikolaus",
// "star: 7 points, ..."), a grown figure's recipe ("turn 3: seed 12030, 20 links") or a net's ("net: seed 1204,
// 12 links, crossing, hard"). The builder writes one a line beside the level file, so that `check` can make
// every level again from its source alone, and so read its family with proof.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// The level a source makes, placed and with its answer path; none, with *error set, when the source names no
// figure or recipe, or what it makes does not pass the checks.
std::optional<LevelGraph> levelOfSource(const std::string& source, std::string* error);

// The source of a net as levelOfSource reads it.
std::string netSource(std::uint64_t seed, int links, bool crossing, bool hard);

}  // namespace leveltool
