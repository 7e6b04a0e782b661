#pragma once
// One-stroke answer paths.
#include <optional>
#include <string>
#include <vector>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// A path travelling every link exactly once, as 1-based node numbers (Hierholzer's algorithm). It starts on the
// lower-numbered odd node when there are two, else on the first link's from-node. None, with *error set, when
// no such path exists (no links, links apart, more than two odd nodes) or a link names a node the graph lacks.
std::optional<std::vector<int>> eulerPath(const LevelGraph& g, std::string* error = nullptr);

}  // namespace leveltool
