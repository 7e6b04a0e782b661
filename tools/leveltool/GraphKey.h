#pragma once
// The puzzle behind a drawing: two levels whose graphs are the same up to renumbering of the nodes are the same
// puzzle, however differently they are drawn.
#include <string>

#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// A text that is equal for two graphs exactly when one is a renumbering of the other (a canonical labelling by
// colour refinement and individualisation). Repeated links and links to unknown nodes are left out; graphs of
// more than 64 nodes get a key of their own that matches only an identical link list.
std::string graphKey(const LevelGraph& g);

// The same for the puzzle a player meets: every chain of two-link nodes, where the stroke has no choice, smoothed
// into one link. A square and a triangle, or a house with a taller roof, give the same key. Loops and parallel
// links that smoothing makes are kept (drawn with two helper nodes on a loop, one on every other link).
std::string smoothedKey(const LevelGraph& g);

}  // namespace leveltool
