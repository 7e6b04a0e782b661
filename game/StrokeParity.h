#pragma once
// The two facts that decide whether one stroke can draw a figure of plain links: every node reachable from the
// first, and no more than two nodes with an odd number of links. The level tool's check and the editor's
// verdict read them from here.
#include <utility>
#include <vector>

struct StrokeParity {
    std::vector<int> apart;  // 0-based nodes no link path joins to node 0, in order
    std::vector<int> odd;    // 0-based nodes with an odd number of link ends, in order
};

// Links as 0-based node pairs; a pair naming a missing node is passed over.
StrokeParity strokeParity(int nodeCount, const std::vector<std::pair<int, int>>& links);
