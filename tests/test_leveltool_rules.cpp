// The level tool on one-way and double links: checks, strokes and the careful player's chance on small levels
// with known answers, then the shipped pack of new rules: every rule of check, the lessons, the curve.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Datas.h"
#include "game/Packs.h"
#include "tools/leveltool/Careful.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/RulesPack.h"
#include "tools/leveltool/Strokes.h"

using namespace leveltool;

namespace {

LevelGraph graph(const std::string& line) {
    std::string error;
    std::optional<LevelGraph> g = graphFromLine(line, &error);
    EXPECT_TRUE(g) << error;
    return g.value_or(LevelGraph{});
}

// A square 1-2-3-4: plain 1-2, one-way 2 to 3, double 3-4, plain 4-1. Strokes run between 3 and 4.
const char* const kKinds = R"([[[1,0,0],[2,200,0],[3,200,200],[4,0,200]],[[1,2],[2,3,">"],[3,4,2],[4,1]],[4,3,4,1,2,3]])";

struct CheckCase {
    const char* name;
    const char* line;
    const char* problem;  // a part of the first problem expected; empty when the line is fit to ship
};

class MarkedLine : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

TEST_P(MarkedLine, PassesOrGivesItsProblem) {
    const CheckCase& c = GetParam();
    const std::vector<std::string> problems = checkLine(c.line, 2);
    if (!*c.problem) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    for (const std::string& p : problems) EXPECT_EQ(p.rfind("level 3: ", 0), 0u) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MarkedLine,
    ::testing::Values(
        CheckCase{"EveryKind", kKinds, ""},
        CheckCase{"TheIssuesOneWay", R"([[[1,0,0],[2,200,0],[3,400,0]],[[1,2,">"],[2,3]],[1,2,3]])", ""},
        CheckCase{"TheIssuesDouble", R"([[[1,0,0],[2,200,0]],[[1,2,2]],[1,2,1]])", ""},
        CheckCase{"AnswerAgainstTheArrow", R"([[[1,0,0],[2,200,0],[3,400,0]],[[1,2,">"],[2,3]],[3,2,1]])",
                  "answer steps 2-3 (2-1) travel no free link in its direction"},
        CheckCase{"DoubleTravelledOnce", R"([[[1,0,0],[2,200,0],[3,400,0]],[[1,2,2],[2,3]],[1,2,3]])",
                  "3 passes (a double link counts two) need 4"},
        CheckCase{"ArrowsThatMeetNoStroke", R"([[[1,0,0],[2,200,0],[3,400,0]],[[2,1,">"],[2,3,">"]],[2,1,3]])",
                  "no stroke travels every link in its direction"},
        CheckCase{"ADoubleListedTwice", R"([[[1,0,0],[2,200,0]],[[1,2,2],[2,1]],[1,2,1,2]])",
                  "is listed twice; a link travelled twice is one entry marked 2"},
        CheckCase{"AnUnknownMark", R"([[[1,0,0],[2,200,0]],[[1,2,"<"]],[1,2]])", "as its third element"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkedStrokes, SolveFollowsTheArrowsAndTravelsDoublesTwice) {
    const std::optional<std::vector<int>> stroke = ruleStroke(graph(kKinds));
    ASSERT_TRUE(stroke);
    LevelGraph g = graph(kKinds);
    g.answer = *stroke;
    std::string why;
    EXPECT_TRUE(answerKeepsRules(g, &why)) << why;
    EXPECT_EQ(strandCount(g), 5);
    EXPECT_EQ(winnableStarts(g), (std::vector<int>{3, 4}));
}

// Where a stroke can start, as the game's stroke finder answers for each node: on a plain house of Nikolaus only its
// two bottom corners (the odd nodes), each stroke found starting there; on a loop any node.
TEST(MarkedStrokes, StartsAreWhereTheGamesFinderDrawsFrom) {
    const LevelGraph house = graph(
        R"([[[1,0,0],[2,200,0],[3,200,200],[4,0,200],[5,100,320]],[[1,2],[2,3],[3,4],[4,1],[1,3],[2,4],[3,5],[5,4]],[1,2,3,4,1,3,5,4,2]])");
    EXPECT_EQ(winnableStarts(house), (std::vector<int>{1, 2}));
    const std::optional<std::vector<int>> stroke = ruleStroke(house);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->front(), 1);
    EXPECT_EQ(stroke->size(), house.links.size() + 1);
    const LevelGraph loop = graph(R"([[[1,0,0],[2,200,0],[3,100,170]],[[1,2],[2,3],[3,1]],[1,2,3,1]])");
    EXPECT_EQ(winnableStarts(loop), (std::vector<int>{1, 2, 3}));
}

// Known chances from a random start node: a one-way link is won only from its first node, a double link from
// either end, a path only from its ends.
TEST(MarkedStrokes, TheCarefulChanceStartsAnywhere) {
    EXPECT_DOUBLE_EQ(carefulChance(graph(R"([[[1,0,0],[2,200,0]],[[1,2,">"]],[1,2]])")), 0.5);
    EXPECT_DOUBLE_EQ(carefulChance(graph(R"([[[1,0,0],[2,200,0]],[[1,2,2]],[1,2,1]])")), 1.0);
    EXPECT_DOUBLE_EQ(carefulChance(graph(R"([[[1,0,0],[2,200,0]],[[1,2]],[1,2]])")), 1.0);
    // A plain path 1-2-3: only the ends can start, so a random start node wins two times in three.
    EXPECT_NEAR(carefulChance(graph(R"([[[1,0,0],[2,200,0],[3,400,0]],[[1,2],[2,3]],[1,2,3]])")), 2.0 / 3, 1e-12);
    const Difficulty d = measureWithRules(graph(kKinds));
    EXPECT_EQ(d.links, 4);
    EXPECT_EQ(d.oddNodes, 2);
    EXPECT_GT(d.pRandom, 0);
    EXPECT_LE(d.pRandom, d.pCareful);
}

namespace {

std::vector<std::string> fileLines(const std::string& name) {
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/datas/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return levelLines(text.str());
}

class ShippedRulesPack : public ::testing::Test {
protected:
    void SetUp() override {
        lines = fileLines("rules.txt");
        for (const std::string& line : lines) levels.push_back(graph(line));
    }
    std::vector<std::string> lines;
    std::vector<LevelGraph> levels;
};

bool hasKind(const LevelGraph& g, LinkKind kind) {
    for (std::size_t k = 0; k < g.links.size(); ++k)
        if (kindOf(g, k) == kind) return true;
    return false;
}

}  // namespace

TEST_F(ShippedRulesPack, PassesEveryCheck) {
    EXPECT_EQ(static_cast<int>(lines.size()), packs::rules.total);
    EXPECT_EQ(packs::rules.total, rulesPackLevels);
    for (const Finding& f : checkLines(lines, packs::rules.total)) ADD_FAILURE() << "line " << f.line << ": " << f.message;
}

TEST_F(ShippedRulesPack, TeachesEachRuleThenMixesThem) {
    ASSERT_EQ(static_cast<int>(levels.size()), rulesPackLevels);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(hasKind(levels[i], LinkKind::OneWay) && !hasKind(levels[i], LinkKind::Double)) << "level " << i + 1;
        EXPECT_TRUE(hasKind(levels[i + 3], LinkKind::Double) && !hasKind(levels[i + 3], LinkKind::OneWay)) << "level " << i + 4;
    }
    // The rule alone on a small figure, then a trap a careful player can fall into, then crossing links.
    for (int first : {0, 3}) {
        EXPECT_LE(levels[first].links.size(), 4u);
        EXPECT_EQ(countCrossings(levels[first]), 0);
        EXPECT_LT(carefulChance(levels[first + 1]), carefulChance(levels[first]));
        EXPECT_GT(countCrossings(levels[first + 2]), 0);
    }
    for (int i = rulesLessons; i < rulesPackLevels; ++i)
        EXPECT_TRUE(hasKind(levels[i], LinkKind::OneWay) && hasKind(levels[i], LinkKind::Double)) << "level " << i + 1;
    EXPECT_EQ(packs::rules.lessons[0].level, 0);
    EXPECT_EQ(packs::rules.lessons[1].level, 3);
}

TEST_F(ShippedRulesPack, EachStretchIsHarderAndTheLastBeatsTheCampaignsLast) {
    ASSERT_EQ(static_cast<int>(levels.size()), rulesPackLevels);
    const std::vector<double> careful = carefulChances(levels);
    double before = -1;
    for (int s = 0; s < rulesPackLevels; s += 20) {
        double sum = 0;
        for (int i = s; i < s + 20; ++i) sum += carefulBits(careful[static_cast<std::size_t>(i)]);
        EXPECT_GT(sum / 20, before) << "levels " << s + 1 << "-" << s + 20;
        before = sum / 20;
    }
    const std::vector<std::string> campaign = fileLines("datas.txt");
    ASSERT_EQ(static_cast<int>(campaign.size()), packs::campaign.total);
    EXPECT_LT(careful.back(), carefulChance(graph(campaign.back())))
        << "the careful player wins the pack's last level more often than the campaign's";
}
