// The level tool's puzzle key: equal exactly for graphs that are renumberings of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "tools/leveltool/GraphKey.h"
#include "tools/leveltool/LevelGraph.h"

using namespace leveltool;

namespace {

using Links = std::vector<std::pair<int, int>>;

LevelGraph graph(int nodes, Links links) {
    LevelGraph g;
    for (int i = 0; i < nodes; ++i) g.nodes.emplace_back(i * 100.0, (i % 3) * 90.0);
    g.links = std::move(links);
    return g;
}

// The same graph with node v renamed to order[v - 1] and its links listed backwards and turned round.
LevelGraph renumbered(const LevelGraph& g, const std::vector<int>& order) {
    LevelGraph h = g;
    h.links.clear();
    for (auto it = g.links.rbegin(); it != g.links.rend(); ++it)
        h.links.emplace_back(order[it->second - 1], order[it->first - 1]);
    return h;
}

// A fixed shuffle of 1..n, different for every salt.
std::vector<int> shuffled(int n, std::uint64_t salt) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::uint64_t s = salt * 0x9E3779B97F4A7C15ull + 1;
    for (int i = n - 1; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        std::swap(order[i], order[s % static_cast<std::uint64_t>(i + 1)]);
    }
    return order;
}

Links cycle(int n) {
    Links l;
    for (int i = 1; i <= n; ++i) l.emplace_back(i, i % n + 1);
    return l;
}

struct Pair {
    const char* name;
    LevelGraph a, b;
    bool same;
};

void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }

// Pairs that a count of nodes, links and degrees cannot tell apart, and symmetric graphs whose search branches.
const Pair pairs[] = {
    // Both 3-regular on six nodes: the prism has triangles, K3,3 none.
    {"PrismAndK33", graph(6, {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}, {1, 4}, {2, 5}, {3, 6}}),
     graph(6, {{1, 4}, {1, 5}, {1, 6}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}}), false},
    // One ring of six against two triangles: every node has two links in both.
    {"HexagonAndTwoTriangles", graph(6, cycle(6)), graph(6, {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}), false},
    // A triangle with a tail of two on one corner, or a tail of one on two corners: same degrees.
    {"OneLongTailAndTwoShortOnes", graph(5, {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}}),
     graph(5, {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5}}), false},
    // The cube and the Moebius ladder on eight nodes: both 3-regular, without triangles.
    {"CubeAndMoebiusLadder",
     graph(8, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}),
     graph(8, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}), false},
    {"CubeRenumbered",
     graph(8, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}),
     renumbered(graph(8, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}),
                shuffled(8, 3)),
     true},
    {"LongRingRenumbered", graph(24, cycle(24)), renumbered(graph(24, cycle(24)), shuffled(24, 5)), true},
    // A node without links still counts: the puzzle has a stray dot.
    {"StrayNode", graph(3, cycle(3)), graph(4, cycle(3)), false},
};

class GraphKeyPair : public ::testing::TestWithParam<Pair> {};

TEST_P(GraphKeyPair, IsEqualExactlyForRenumberings) {
    const Pair& p = GetParam();
    EXPECT_EQ(graphKey(p.a) == graphKey(p.b), p.same) << graphKey(p.a) << " / " << graphKey(p.b);
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphKeyPair, ::testing::ValuesIn(pairs),
                         [](const auto& info) { return std::string(info.param.name); });

// The Petersen graph, as the outer ring and inner star and as its textbook renumberings: highly symmetric, so
// every branch of the search ties until the last.
TEST(GraphKey, PetersenGraphUnderManyRenumberings) {
    const LevelGraph petersen = graph(10, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 6}, {2, 7}, {3, 8}, {4, 9},
                                           {5, 10}, {6, 8}, {8, 10}, {10, 7}, {7, 9}, {9, 6}});
    const std::string key = graphKey(petersen);
    for (std::uint64_t salt = 1; salt <= 12; ++salt)
        EXPECT_EQ(graphKey(renumbered(petersen, shuffled(10, salt))), key) << "salt " << salt;
    LevelGraph oneMoved = petersen;
    oneMoved.links.back() = {9, 1};  // 9-6 becomes 9-1: degrees change
    EXPECT_NE(graphKey(oneMoved), key);
}

TEST(GraphKey, IgnoresRepeatedLinksAndUnknownNodes) {
    const LevelGraph triangle = graph(3, cycle(3));
    LevelGraph messy = triangle;
    messy.links.push_back({2, 1});
    messy.links.push_back({3, 9});
    messy.links.push_back({2, 2});
    EXPECT_EQ(graphKey(messy), graphKey(triangle));
}

}  // namespace
