/*
 * Counts the link ends at each node, walks the links from node 0, and in one last pass lists the
 * nodes left unreached and those with an odd count.
 */
#include "game/StrokeParity.h"

StrokeParity strokeParity(int nodeCount, const std::vector<std::pair<int, int>>& links) {
    StrokeParity out;
    // Node 0 is marked as seen further down, so a figure without nodes has to leave here, with
    // both lists empty.
    if (nodeCount <= 0) return out;
    const auto n = static_cast<std::size_t>(nodeCount);
    std::vector<int> degree(n, 0);
    std::vector<std::vector<int>> adjacency(n);
    for (const auto& [a, b] : links) {
        if (a < 0 || b < 0 || a >= nodeCount || b >= nodeCount) continue;
        // A pair given twice counts twice, and one joining a node to itself adds two, which leaves
        // its parity alone.
        ++degree[static_cast<std::size_t>(a)];
        ++degree[static_cast<std::size_t>(b)];
        adjacency[static_cast<std::size_t>(a)].push_back(b);
        adjacency[static_cast<std::size_t>(b)].push_back(a);
    }
    std::vector<bool> seen(n, false);
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        const int v = todo.back();
        todo.pop_back();
        for (int u : adjacency[static_cast<std::size_t>(v)]) {
            if (seen[static_cast<std::size_t>(u)]) continue;
            seen[static_cast<std::size_t>(u)] = true;
            todo.push_back(u);
        }
    }
    for (int v = 0; v < nodeCount; ++v) {
        if (!seen[static_cast<std::size_t>(v)]) out.apart.push_back(v);
        if (degree[static_cast<std::size_t>(v)] % 2) out.odd.push_back(v);
    }
    return out;
}
