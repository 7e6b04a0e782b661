// The level tool's checks and solver: each broken figure gives its own message, good figures pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "game/Datas.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/GraphKey.h"
#include "tools/leveltool/LevelGraph.h"
#include "tools/leveltool/Solve.h"

using namespace leveltool;

namespace {

const char* const triangle = "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[2,3],[3,1]],[1,2,3,1]]";
const char* const house =
    "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200],[5,100,320]],"
    "[[1,2],[2,3],[3,4],[4,1],[1,3],[2,4],[3,5],[4,5]],[1,2,3,4,1,3,5,4,2]]";

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += "\n  " + x;
    return s;
}

class GoodLine : public testing::TestWithParam<const char*> {};

TEST_P(GoodLine, Passes) {
    const std::vector<std::string> problems = checkLine(GetParam(), 4);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, GoodLine,
    testing::Values(triangle, house,
                    // a square walked round, written with texts and an empty-text from carried over
                    R"([[["1","0","0"],["2","200","0"],["3","200","200"],["4","0","200"]],[["1","2"],["","4"],["3","2"],["4","3"]],["2","1","4","3","2"]])",
                    // a bow tie: its two long links cross at 90 degrees, far from every node
                    "[[[1,0,0],[2,300,0],[3,0,300],[4,300,300]],[[1,4],[4,2],[2,3],[3,1]],[1,4,2,3,1]]",
                    // three nodes in a row: each end lies on the line of the far link, but well past its end
                    "[[[1,0,0],[2,150,0],[3,300,0]],[[1,2],[2,3]],[3,2,1]]"));

struct BrokenLine {
    const char* name;
    const char* line;
    const char* message;  // the message must contain this
};

void PrintTo(const BrokenLine& c, std::ostream* os) { *os << c.name; }

class BrokenLevelLine : public testing::TestWithParam<BrokenLine> {};

TEST_P(BrokenLevelLine, GivesItsMessage) {
    const BrokenLine& c = GetParam();
    const std::vector<std::string> problems = checkLine(c.line, 9);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.rfind("level 10: ", 0) == 0 && p.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted \"" << c.message << "\" in:" << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelLine,
    testing::Values(
        BrokenLine{"FourOddNodes",
                   "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200],[5,100,100]],"
                   "[[1,2],[2,3],[3,4],[4,1],[1,5],[5,3],[2,5],[5,4]],[1,2,3,4,1,5,3,5,2]]",
                   "4 nodes have an odd number of links (1, 2, 3, 4); a one-stroke path needs 0 or 2"},
        BrokenLine{"DuplicateLink", "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[2,3],[3,1],[2,1]],[1,2,3,1,2]]",
                   "link 4 (2-1) repeats link 1 (1-2)"},
        BrokenLine{"SelfLink", "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[2,3],[3,1],[3,3]],[1,2,3,3,1]]",
                   "link 4 (3-3) joins node 3 to itself"},
        BrokenLine{"TwoDisjointTriangles",
                   "[[[1,0,0],[2,150,0],[3,75,130],[4,300,0],[5,450,0],[6,375,130]],"
                   "[[1,2],[2,3],[3,1],[4,5],[5,6],[6,4]],[1,2,3,1]]",
                   "node 4, 5, 6 cannot be reached from node 1"},
        BrokenLine{"AnswerReusesALink", "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[2,3],[3,1]],[1,2,1,3]]",
                   "answer steps 2-3 (2-1) travel link 1-2 a second time"},
        BrokenLine{"AnswerStepNotALink", "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200]],[[1,2],[2,3],[3,4],[4,1]],[1,3,4,1,2]]",
                   "answer steps 1-2 (1-3) are not joined by a link"},
        BrokenLine{"AnswerTooShort", "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[2,3],[3,1]],[1,2,3]]",
                   "the answer path has 3 steps; 3 links need 4"},
        BrokenLine{"AnswerMustStartOdd",
                   "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200],[5,100,320]],"
                   "[[1,2],[2,3],[3,4],[4,1],[1,3],[2,4],[3,5],[4,5]],[3,4,5,3,2,4,1,3,1]]",
                   "the answer starts on node 3, but with two odd nodes (1, 2) it must start on one of them"},
        BrokenLine{"NodeInsidePressRadius", "[[[1,0,0],[2,300,0],[3,150,14]],[[1,2],[2,3],[3,1]],[1,2,3,1]]",
                   "link 1 (1-2) passes 14.0 level units from node 3, inside its press radius of 36.7"},
        BrokenLine{"NodeWithinHalfAFinger",
                   "[[[1,0,0],[2,300,0],[3,150,39],[4,150,200]],[[1,2],[2,4],[4,1],[1,3],[3,2]],[1,2,4,1,3,2]]",
                   "node 3 is 39.0 level units from link 1 (1-2); nodes keep 41.0"},
        BrokenLine{"NodeOnAnotherLink", "[[[1,0,0],[2,150,0],[3,300,0],[4,150,150]],[[1,2],[1,3],[3,4],[4,1]],[2,1,3,4,1]]",
                   "link 2 (1-3) passes 0.0 level units from node 2, inside its press radius"},
        BrokenLine{"LinksOverlap", "[[[1,0,0],[2,150,0],[3,300,0],[4,150,150]],[[1,2],[1,3],[3,4],[4,1]],[2,1,3,4,1]]",
                   "link 1 (1-2) and link 2 (1-3) overlap along a line for 150.0 level units"},
        BrokenLine{"CrossingNextToANode",
                   "[[[1,0,0],[2,300,0],[3,60,-150],[4,60,150]],[[1,2],[2,4],[4,3],[3,1]],[1,2,4,3,1]]",
                   "link 1 (1-2) and link 3 (4-3) cross 60.0 level units from node 1; crossings keep 82.0"},
        BrokenLine{"ShallowCrossing",
                   "[[[1,0,0],[2,400,0],[3,0,-100],[4,400,100]],[[1,2],[2,4],[4,3],[3,1]],[1,2,4,3,1]]",
                   "link 1 (1-2) and link 3 (4-3) cross at 26.6 degrees; crossings need 30.0"},
        BrokenLine{"NodesTooClose", "[[[1,0,0],[2,60,0],[3,30,170]],[[1,2],[2,3],[3,1]],[1,2,3,1]]",
                   "nodes 1 and 2 are 60.0 level units apart; nodes need 82.0"},
        BrokenLine{"NarrowAngle", "[[[1,0,0],[2,300,0],[3,300,100]],[[1,2],[2,3],[3,1]],[1,2,3,1]]",
                   "link 1 (1-2) and link 3 (3-1) meet at node 1 at 18.4 degrees; links at a node need 25.0"},
        BrokenLine{"TooWide", "[[[1,0,0],[2,500,0],[3,250,300]],[[1,2],[2,3],[3,1]],[1,2,3,1]]",
                   "the drawing is 500.0 x 300.0 level units; centred on the board it must fit 460.0 x 433.3"},
        BrokenLine{"TooTall", "[[[1,0,0],[2,300,0],[3,150,440]],[[1,2],[2,3],[3,1]],[1,2,3,1]]",
                   "the drawing is 300.0 x 440.0 level units"},
        BrokenLine{"EmptyIdentifier", R"([[[1,0,0],["",200,0],[3,100,170]],[[1,2],[2,3],[3,1]],[1,2,3,1]])",
                   "node entry 2 has the empty text as identifier"},
        BrokenLine{"NumberZeroFrom", "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[0,3],[3,2]],[2,1,3,2]]",
                   "link entry 2 has the number 0 as from"},
        BrokenLine{"TwoNodesInOneEntry", "[[[1,0,0,0,0,170],[2,200,0]],[[1,2]],[1,2]]",
                   "node entry 1 has 6 elements; a node entry is [number, x, y]"},
        BrokenLine{"LinkEntryWithThreeElements", "[[[1,0,0],[2,200,0],[3,100,170]],[[1,2,7],[2,3],[3,1]],[1,2,3,1]]",
                   "link entry 1 has 3 elements; a link entry is [from, to]"},
        BrokenLine{"NoLinks", "[[[1,0,0]],[],[1]]", "the level has no links"},
        BrokenLine{"ReaderProblem", "[[[1,0,0],[2,200,0]],[[1,3]],[1,3]]",
                   "link 1 (1-3) names node 3, which no node entry defines"},
        BrokenLine{"GeometryBesideAnUnknownNode", "[[[1,0,0],[2,60,0],[3,30,170]],[[1,2],[2,3],[3,1],[3,9]],[1,2,3,1]]",
                   "nodes 1 and 2 are 60.0 level units apart"},
        BrokenLine{"NotJson", "[[[1,0,0]]", "the line is not JSON"}),
    [](const testing::TestParamInfo<BrokenLine>& info) { return std::string(info.param.name); });

// The house of Nikolaus drawn twice more: once renumbered and redrawn as a different shape, once mirrored.
const char* const houseRenumbered =
    "[[[1,60,340],[2,0,200],[3,200,0],[4,0,0],[5,200,200]],"
    "[[4,3],[3,5],[5,2],[2,4],[4,5],[3,2],[5,1],[1,2]],[4,3,5,2,4,5,1,2,3]]";
// One link more (a second roof) makes another puzzle.
const char* const houseWithTwoRoofs =
    "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200],[5,100,320],[6,100,-100]],"
    "[[1,2],[2,3],[3,4],[4,1],[1,3],[2,4],[3,5],[4,5],[1,6],[6,2]],[1,2,3,4,1,3,5,4,2,6,1]]";
// A triangle, written with other numbers: a small puzzle, which may come again after a while.
const char* const triangleRenumbered = "[[[1,100,170],[2,0,0],[3,200,0]],[[2,1],[1,3],[3,2]],[2,1,3,2]]";

std::map<int, std::vector<std::string>> byLine(const std::vector<Finding>& findings) {
    std::map<int, std::vector<std::string>> out;
    for (const Finding& f : findings) out[f.line].push_back(f.message);
    return out;
}

TEST(CheckLines, ReportsTheSamePuzzleRenumberedAndRedrawn) {
    auto lines = byLine(checkLines({house, houseWithTwoRoofs, houseRenumbered}));
    EXPECT_EQ(lines[1], std::vector<std::string>{});
    EXPECT_EQ(lines[2], std::vector<std::string>{});
    EXPECT_EQ(lines[3], (std::vector<std::string>{
                            "level 3: the same puzzle as level 1: the graphs are equal up to renumbering"}));
    EXPECT_EQ(lines[4], (std::vector<std::string>{"the file holds 3 level lines; the game reads 260"}));
}

// Past the opening levels (where no puzzle may come again, not even nearly), a small one may come again after a
// while.
TEST(CheckLines, LetsASmallPuzzleComeAgainOnlyAfterAWhile) {
    std::vector<std::string> file(nearRepeatOpening, house);  // house repeats are reported too
    const int first = nearRepeatOpening + 1;
    file.push_back(triangle);                                            // line 41
    for (int i = 1; i < minRepeatDistance; ++i) file.push_back(house);
    file.push_back(triangleRenumbered);                                  // 20 lines after the first
    file.push_back(triangleRenumbered);                                  // right after the second
    auto lines = byLine(checkLines(file));
    EXPECT_EQ(lines[first + minRepeatDistance], std::vector<std::string>{});
    EXPECT_EQ(lines[first + minRepeatDistance + 1],
              (std::vector<std::string>{"level 62: the same puzzle as level 61: the graphs are equal up to renumbering"}));
    ASSERT_EQ(lines[3].size(), 1u);
    EXPECT_NE(lines[3][0].find("the same puzzle as level 1"), std::string::npos) << lines[3][0];
}

// A triangle and a square, a house and a house with a taller roof: the same puzzle once the corridors of two-link
// nodes are one link. Among the opening levels that is a repeat whatever the size, later only from 6 links on.
TEST(CheckLines, ReportsNearRepeatsWithCorridorsSmoothed) {
    const std::string square = "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200]],[[1,2],[2,3],[3,4],[4,1]],[1,2,3,4,1]]";
    const std::string tallHouse =
        "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200],[5,40,330],[6,160,330]],"
        "[[1,2],[2,3],[3,4],[4,1],[1,3],[2,4],[3,6],[6,5],[5,4]],[1,2,3,4,1,3,6,5,4,2]]";
    EXPECT_EQ(smoothedKey(*graphFromLine(triangle, nullptr)), smoothedKey(*graphFromLine(square, nullptr)));
    EXPECT_EQ(smoothedKey(*graphFromLine(house, nullptr)), smoothedKey(*graphFromLine(tallHouse, nullptr)));
    EXPECT_NE(smoothedKey(*graphFromLine(house, nullptr)), smoothedKey(*graphFromLine(houseWithTwoRoofs, nullptr)));
    auto lines = byLine(checkLines({triangle, square, house, tallHouse}));
    ASSERT_EQ(lines[2].size(), 1u);
    EXPECT_NE(lines[2][0].find("nearly the same puzzle as level 1"), std::string::npos) << lines[2][0];
    ASSERT_EQ(lines[4].size(), 1u);
    EXPECT_NE(lines[4][0].find("nearly the same puzzle as level 3"), std::string::npos) << lines[4][0];

    std::vector<std::string> late(nearRepeatOpening, houseWithTwoRoofs);  // repeats of its own, reported apart
    late.push_back(triangle);
    late.push_back(square);  // small, past the opening: a near repeat is allowed
    late.push_back(house);
    late.push_back(tallHouse);
    lines = byLine(checkLines(late));
    EXPECT_EQ(lines[nearRepeatOpening + 2], std::vector<std::string>{});
    ASSERT_EQ(lines[nearRepeatOpening + 4].size(), 1u);
    EXPECT_NE(lines[nearRepeatOpening + 4][0].find("nearly the same puzzle"), std::string::npos);
}

// Room for a finger: a node 50 level units from a link is clear of the press radius, but a drag 3 mm off the line
// would press it.
TEST(CheckLine, KeepsNodesAFingersRoomFromLinks) {
    const std::vector<std::string> problems =
        checkLine("[[[1,0,0],[2,200,0],[3,100,50],[4,100,250]],[[1,2],[2,4],[4,1],[1,3],[3,2]],[1,2,4,1,3,2]]", 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("node 3 is 50.0 level units from link 1 (1-2): a drag along the link 3 mm off the line"),
              std::string::npos)
        << problems[0];
}

TEST(CheckLines, AcceptsAFullFileWithAFinalLineFeed) {
    std::string text;
    // 260 triangles: a small puzzle, so only its repeats within twenty lines are reported, never the length.
    for (int i = 0; i < 260; ++i)
        text += "[[[1,0,0],[2,200,0],[3,100," + std::to_string(100 + i) + "]],[[1,2],[2,3],[3,1]],[1,2,3,1]]\n";
    const std::vector<std::string> lines = levelLines(text);
    EXPECT_EQ(lines.size(), 260u);
    for (const Finding& f : checkLines(lines))
        EXPECT_NE(f.message.find("the same puzzle as level " + std::to_string(f.line - 1)), std::string::npos)
            << f.line << ": " << f.message;
    // An empty line inside the file is a level line that is not JSON.
    EXPECT_EQ(levelLines("a\n\nb\n").size(), 3u);
}

TEST(LevelGraph, ShippedFormRoundsAndReadsBack) {
    LevelGraph g;
    g.nodes = {{0.0, 0.0}, {123.44, -7.25}, {99.96, 250.0}};
    g.links = {{1, 2}, {3, 2}, {1, 3}};
    g.answer = {1, 2, 3, 1};
    const std::string line = toLevelLine(g);
    EXPECT_EQ(line, "[[[1,0,0],[2,123.4,-7.3],[3,100,250]],[[1,2],[3,2],[1,3]],[1,2,3,1]]");
    std::string error;
    const std::optional<LevelGraph> back = graphFromLine(line, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->links, g.links);
    EXPECT_EQ(back->answer, g.answer);
    ASSERT_EQ(back->nodes.size(), 3u);
    EXPECT_NEAR(back->nodes[1].first, 123.4, 1e-4);
    EXPECT_NEAR(back->nodes[1].second, -7.3, 1e-4);
    EXPECT_FALSE(graphFromLine("[[[1,0,0,0,0,5]],[],[]]", &error));
    EXPECT_FALSE(graphFromLine("[[[1,0,0]],[[1,2]],[]]", &error));
    EXPECT_EQ(error, "link 1 (1-2) names node 2, which no node entry defines");
}

// Every link travelled exactly once, consecutive steps joined by a link.
void expectOneStroke(const LevelGraph& g, const std::vector<int>& path) {
    ASSERT_EQ(path.size(), g.links.size() + 1);
    std::multiset<std::pair<int, int>> left;
    for (const auto& [a, b] : g.links) left.insert(std::minmax(a, b));
    for (std::size_t s = 0; s + 1 < path.size(); ++s) {
        const auto it = left.find(std::minmax(path[s], path[s + 1]));
        ASSERT_NE(it, left.end()) << "step " << s + 1 << ": " << path[s] << "-" << path[s + 1];
        left.erase(it);
    }
}

TEST(EulerPath, HouseOfNikolausStartsOnAnOddNode) {
    std::string error;
    const std::optional<LevelGraph> g = graphFromLine(house, &error);
    ASSERT_TRUE(g) << error;
    LevelGraph renumbered = *g;  // the odd nodes are 1 and 2; list the links backwards so order is no help
    std::reverse(renumbered.links.begin(), renumbered.links.end());
    for (const LevelGraph& h : {*g, renumbered}) {
        const std::optional<std::vector<int>> path = eulerPath(h, &error);
        ASSERT_TRUE(path) << error;
        expectOneStroke(h, *path);
        EXPECT_TRUE(path->front() == 1 || path->front() == 2) << path->front();
        EXPECT_TRUE(path->back() == 1 || path->back() == 2) << path->back();
        EXPECT_NE(path->front(), path->back());
    }
}

TEST(EulerPath, CompleteGraphOnFiveNodesIsAClosedStroke) {
    LevelGraph k5;
    for (int i = 0; i < 5; ++i) k5.nodes.emplace_back(i * 100.0, (i % 2) * 100.0);
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) k5.links.emplace_back(a, b);
    std::string error;
    const std::optional<std::vector<int>> path = eulerPath(k5, &error);
    ASSERT_TRUE(path) << error;
    expectOneStroke(k5, *path);
    EXPECT_EQ(path->front(), path->back());
}

TEST(EulerPath, RefusesFiguresWithNoOneStroke) {
    std::string error;
    LevelGraph star;  // four odd nodes round a centre
    star.nodes = {{0, 0}, {100, 0}, {0, 100}, {-100, 0}, {0, -100}};
    star.links = {{1, 2}, {1, 3}, {1, 4}, {1, 5}};
    EXPECT_FALSE(eulerPath(star, &error));
    EXPECT_EQ(error, "4 nodes have an odd number of links (2, 3, 4, 5); a one-stroke path needs 0 or 2");

    LevelGraph apart;  // two separate links: two odd nodes too many, and apart besides
    apart.nodes = {{0, 0}, {100, 0}, {0, 100}, {100, 100}, {200, 200}, {300, 300}};
    apart.links = {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}};
    EXPECT_FALSE(eulerPath(apart, &error));
    EXPECT_EQ(error, "the links are not all joined to one another");

    EXPECT_FALSE(eulerPath(LevelGraph{{{0, 0}}, {}, {}}, &error));
    EXPECT_FALSE(eulerPath(LevelGraph{{{0, 0}}, {{1, 2}}, {}}, &error));
}

}  // namespace
