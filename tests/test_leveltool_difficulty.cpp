// The level tool's difficulty measures, generator, figures, shipped campaign and difficulty plot.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "TestFolder.h"
#include "game/Datas.h"
#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/CampaignCheck.h"
#include "tools/leveltool/Careful.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Families.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/GraphKey.h"
#include "tools/leveltool/Outlines.h"
#include "tools/leveltool/Plot.h"
#include "tools/leveltool/Symmetry.h"

using namespace leveltool;

namespace {

// The house of Nikolaus: a square with both diagonals and a roof; the bottom corners 1 and 2 are odd.
LevelGraph house() {
    LevelGraph g;
    g.nodes = {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {100, 320}};
    g.links = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}, {3, 5}, {5, 4}};
    return g;
}

// K5 drawn as a pentagon with its star.
LevelGraph k5() {
    LevelGraph g;
    for (int i = 0; i < 5; ++i) {
        const double a = 1.5707963 + i * 2 * 3.14159265 / 5;
        g.nodes.emplace_back(200 * std::cos(a), 200 * std::sin(a));
    }
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) g.links.emplace_back(a, b);
    return g;
}

// A triangle 1-2-3 with a tail 3-4: node 3 and the tail's end are odd.
LevelGraph lollipop() {
    LevelGraph g;
    g.nodes = {{0, 0}, {200, 0}, {100, 170}, {100, 350}};
    g.links = {{1, 2}, {2, 3}, {3, 1}, {3, 4}};
    return g;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct KnownWalk {
    const char* name;
    LevelGraph (*graph)();
    std::vector<double> trailsByNode;
    double pRandom;
    double pCareful;
    int crossings;
};

void PrintTo(const KnownWalk& k, std::ostream* os) { *os << k.name; }

// Counted by hand (lollipop) or by a separate brute-force enumeration (house, K5).
const KnownWalk knownWalks[] = {
    {"house", house, {44, 44, 0, 0, 0}, 22.0 / 27, 26.0 / 27, 1},
    {"k5", k5, {528, 528, 528, 528, 528}, 22.0 / 27, 26.0 / 27, 5},
    // From 3 the blind stroke takes the tail first one time in three; the careful one never does.
    {"lollipop", lollipop, {0, 0, 2, 2}, 5.0 / 6, 1.0, 0},
};

class KnownWalks : public ::testing::TestWithParam<KnownWalk> {};

TEST_P(KnownWalks, TrailsFromEveryNode) {
    const KnownWalk& k = GetParam();
    const LevelGraph g = k.graph();
    for (int v = 1; v <= static_cast<int>(g.nodes.size()); ++v) {
        const std::optional<double> t = trailsFrom(g, v);
        ASSERT_TRUE(t.has_value()) << "node " << v;
        EXPECT_EQ(*t, k.trailsByNode[v - 1]) << "node " << v;
    }
}

TEST_P(KnownWalks, ExactChancesAndCrossings) {
    const KnownWalk& k = GetParam();
    const LevelGraph g = k.graph();
    bool complete = false;
    const WalkFigures w = walkExact(g, defaultMaxStates, &complete);
    ASSERT_TRUE(complete);
    EXPECT_NEAR(w.pRandom, k.pRandom, 1e-12);
    EXPECT_NEAR(w.pCareful, k.pCareful, 1e-12);
    double total = 0;
    for (double t : k.trailsByNode) total += t;
    EXPECT_EQ(w.trails.value, total);
    EXPECT_EQ(countCrossings(g), k.crossings);
}

INSTANTIATE_TEST_SUITE_P(Graphs, KnownWalks, ::testing::ValuesIn(knownWalks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Walks, ReversedTrailsMatchBetweenTheOddEnds) {
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 12 && checked < 4; ++seed) {
        const std::optional<LevelGraph> g = generateLevel(seed, 14, nullptr);
        ASSERT_TRUE(g.has_value());
        const std::vector<int> starts = validStarts(*g);
        if (starts.size() != 2) continue;
        EXPECT_EQ(trailsFrom(*g, starts[0]), trailsFrom(*g, starts[1])) << "seed " << seed;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(Walks, MonteCarloAgreesWithTheExactSearch) {
    const std::optional<LevelGraph> g = generateLevel(5, 18, nullptr);
    ASSERT_TRUE(g.has_value());
    bool complete = false;
    const WalkFigures exact = walkExact(*g, defaultMaxStates, &complete);
    ASSERT_TRUE(complete);
    const WalkFigures mc = walkMonteCarlo(*g, 20000, 99);
    EXPECT_FALSE(mc.exact);
    EXPECT_NEAR(mc.pRandom, exact.pRandom, 0.02);
    EXPECT_NEAR(mc.pCareful, exact.pCareful, 0.02);
    EXPECT_NEAR(mc.trails.value / exact.trails.value, 1.0, 0.15);
    EXPECT_TRUE(mc.trails.estimated);
}

TEST(Walks, ExactSearchGivesUpPastItsStateLimit) {
    bool complete = true;
    walkExact(k5(), 10, &complete);
    EXPECT_FALSE(complete);
    EXPECT_FALSE(trailsFrom(k5(), 1, 10).has_value());
}

TEST(Traps, CountFatalOptionsAlongTheAnswer) {
    LevelGraph g = lollipop();
    g.answer = {3, 1, 2, 3, 4};  // at 3 the tail is offered first, a bridge with the loop still free
    EXPECT_EQ(countTraps(g), 1);
    g.answer = {4, 3, 1, 2, 3};  // the tail goes first; the loop has no bridge
    EXPECT_EQ(countTraps(g), 0);
    LevelGraph h = house();
    h.answer = {1, 2, 3, 4, 1, 3, 5, 4, 2};  // at 4, link 4-2 would leave 4-1-3-5 behind
    EXPECT_EQ(countTraps(h), 1);
}

struct GenerateCase {
    std::uint64_t seed;
    int links;
    GenerateOptions options;
};

std::string caseName(const GenerateCase& c) {
    return "seed" + std::to_string(c.seed) + "_links" + std::to_string(c.links) + (c.options.crossing ? "_crossing" : "") +
           (c.options.hard ? "_hard" : "");
}

void PrintTo(const GenerateCase& c, std::ostream* os) { *os << caseName(c); }

class Generate : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(Generate, SameSeedSameLineThatPassesCheck) {
    const auto [seed, links, options] = GetParam();
    std::string error;
    const std::optional<LevelGraph> a = generateLevel(seed, links, &error, options);
    ASSERT_TRUE(a.has_value()) << error;
    const std::optional<LevelGraph> b = generateLevel(seed, links, nullptr, options);
    ASSERT_TRUE(b.has_value());
    const std::string line = toLevelLine(*a);
    EXPECT_EQ(line, toLevelLine(*b));
    EXPECT_EQ(static_cast<int>(a->links.size()), links);
    EXPECT_EQ(checkLine(line), std::vector<std::string>{});
    EXPECT_EQ(countCrossings(*a) > 0, options.crossing) << countCrossings(*a) << " crossings";
    const std::optional<LevelGraph> other = generateLevel(seed + 1, links, nullptr, options);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(toLevelLine(*other), line);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Generate,
                         ::testing::Values(GenerateCase{1, minGeneratedLinks, {}}, GenerateCase{7, 12, {}},
                                           GenerateCase{42, 24, {}}, GenerateCase{3, campaignMaxLinks, {}},
                                           GenerateCase{5, 14, {true, false}}, GenerateCase{9, 20, {false, true}},
                                           GenerateCase{11, campaignMaxLinks, {true, true}}),
                         [](const auto& info) { return caseName(info.param); });

TEST(Generate, RefusesLinkCountsOutOfRange) {
    std::string error;
    EXPECT_FALSE(generateLevel(1, minGeneratedLinks - 1, &error).has_value());
    EXPECT_NE(error.find("links"), std::string::npos);
    EXPECT_FALSE(generateLevel(1, maxGeneratedLinks + 1, nullptr).has_value());
}

TEST(Figures, EveryFigurePlacesPassesCheckAndIsAPuzzleOfItsOwn) {
    std::set<std::string> keys;
    for (const Figure& f : handMadeFigures()) {
        std::string error;
        const std::optional<LevelGraph> g = placeFigure(f, &error);
        ASSERT_TRUE(g.has_value()) << f.name << ": " << error;
        EXPECT_EQ(checkLine(toLevelLine(*g)), std::vector<std::string>{}) << f.name;
        EXPECT_TRUE(keys.insert(graphKey(*g)).second) << f.name << " is another figure's puzzle";
    }
}

class ShippedCampaign : public ::testing::Test {
protected:
    void SetUp() override {
        text = readFile(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/datas/datas.txt");
        lines = levelLines(text);
    }
    std::string text;
    std::vector<std::string> lines;
};

TEST_F(ShippedCampaign, HoldsEveryLevelEachOnItsOwnLine) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(static_cast<int>(lines.size()), campaignLevels);
    for (const Finding& f : checkLines(lines)) ADD_FAILURE() << "line " << f.line << ": " << f.message;
}

TEST_F(ShippedCampaign, OpensWithTheLessonsAndGrowsToTheLargestLevels) {
    ASSERT_EQ(static_cast<int>(lines.size()), campaignLevels);
    const char* lessons[] = {"single link", "triangle", "square with a diagonal", "house of Nikolaus"};
    for (int i = 0; i < 4; ++i)
        for (const Figure& f : handMadeFigures())
            if (f.name == lessons[i]) {
                EXPECT_EQ(lines[i], toLevelLine(*placeFigure(f, nullptr))) << f.name;
            }
    // Mean link count per stretch: the board fills up as the campaign goes on.
    double first = 0, last = 0;
    std::size_t largest = 0;
    for (int i = 0; i < campaignLevels; ++i) {
        const std::size_t n = graphFromLine(lines[i], nullptr)->links.size();
        largest = std::max(largest, n);
        if (i < stretchLength) first += static_cast<double>(n) / stretchLength;
        if (i >= campaignLevels - stretchLength) last += static_cast<double>(n) / stretchLength;
    }
    EXPECT_EQ(largest, static_cast<std::size_t>(campaignMaxLinks));
    EXPECT_LT(first, 8);
    EXPECT_GT(last, 28);
}

// What a player of the genre should feel: a curve that climbs by the careful-player measure (each stretch
// harder than the one four before it), designed figures (a symmetry of the whole figure) for at least four in five levels after
// the first stretch, no family crowding a stretch, plenty of crossing links, and no level after the first stretch
// that any stroke solves.
TEST_F(ShippedCampaign, FollowsTheCarefulPlayerWithDesignedFigures) {
    ASSERT_EQ(static_cast<int>(lines.size()), campaignLevels);
    std::vector<LevelGraph> graphs;
    for (const std::string& line : lines) graphs.push_back(*graphFromLine(line, nullptr));
    std::vector<double> chance(graphs.size()), careful(graphs.size());
    std::vector<std::string> symmetry(graphs.size());
    parallelFor(graphs.size(), [&](std::size_t i) {
        chance[i] = blindChance(graphs[i]);
        careful[i] = carefulMeasure(walkGraphOf(graphs[i]), 4000, 200).score;
        symmetry[i] = symmetryOf(graphs[i]);
    });
    std::vector<double> mean(campaignLevels / stretchLength, 0);
    for (int i = 0; i < campaignLevels; ++i) mean[i / stretchLength] += careful[i] / stretchLength;
    EXPECT_LT(mean.front() + 4, mean.back()) << "the careful measure climbs over the campaign";
    for (std::size_t s = 4; s < mean.size(); ++s) EXPECT_LT(mean[s - 4], mean[s]) << "stretch " << s + 1;
    int symmetric = 0;
    for (int i = stretchLength; i < campaignLevels; ++i) symmetric += symmetry[i].empty() ? 0 : 1;
    EXPECT_GE(5 * symmetric, 4 * (campaignLevels - stretchLength)) << symmetric << " symmetric levels of 21-260";
    for (int i = 1; i < campaignLevels; ++i) {
        if (i % stretchLength == 0) continue;
        EXPECT_LE(std::abs(static_cast<int>(graphs[i].links.size()) - static_cast<int>(graphs[i - 1].links.size())),
                  maxLinkJump)
            << "levels " << i << " and " << i + 1;
    }
    int crossing = 0;
    for (int i = 60; i < campaignLevels; ++i) crossing += countCrossings(graphs[i]) > 0 ? 1 : 0;
    EXPECT_GE(3 * crossing, campaignLevels - 60) << crossing << " levels from level 61 on have crossing links";
    for (int i = stretchLength; i < campaignLevels; ++i) EXPECT_LT(chance[i], 1.0) << "level " << i + 1;
}

// The campaign's whole-file rules, on its first three stretches (small levels, so quick to measure): as shipped
// they pass; each way of breaking them is reported.
std::string shippedLine(int index) {
    return levelLines(readFile(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/datas/datas.txt"))[static_cast<std::size_t>(index)];
}

struct CampaignFault {
    const char* name;
    void (*spoil)(std::vector<std::string>& lines, std::vector<std::string>& sources);
    const char* expected;  // part of a finding
};

class CampaignRules : public ::testing::TestWithParam<CampaignFault> {
protected:
    void SetUp() override {
        lines = levelLines(readFile(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/datas/datas.txt"));
        sources = levelLines(readFile(std::string(LINKLIGHT_SOURCE_DIR) + "/tools/leveltool/campaign-sources.txt"));
        ASSERT_EQ(lines.size(), sources.size());
        lines.resize(3 * stretchLength);
        sources.resize(3 * stretchLength);
    }
    std::vector<std::string> lines, sources;
};

TEST_F(CampaignRules, HoldForTheShippedOpening) {
    for (const Finding& f : checkCampaign(lines, &sources)) ADD_FAILURE() << "line " << f.line << ": " << f.message;
}

TEST_P(CampaignRules, ReportEachWayOfBreakingThem) {
    GetParam().spoil(lines, sources);
    std::string all;
    for (const Finding& f : checkCampaign(lines, &sources)) all += f.message + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CampaignRules,
    ::testing::Values(
        CampaignFault{"ASourceThatMakesAnotherLevel", [](auto&, auto& s) { std::swap(s[30], s[31]); },
                      "level 31 is not what its source"},
        CampaignFault{"AnUnknownSource", [](auto&, auto& s) { s[40] = "teapot"; }, "no figure is named \"teapot\""},
        CampaignFault{"AFamilyCrowdingAStretch",
                      [](auto&, auto& s) {
                          for (int i = 20; i < 26; ++i) s[i] = "mirror: seed " + std::to_string(i) + ", 9 links";
                      },
                      "family \"mirror\" gives more than 5 levels of levels 21-40"},
        CampaignFault{"AStretchNoHarderThanTheOneBefore",
                      [](auto& l, auto& s) {
                          std::swap_ranges(l.begin() + 20, l.begin() + 40, l.begin() + 40);
                          std::swap_ranges(s.begin() + 20, s.begin() + 40, s.begin() + 40);
                      },
                      "levels 41-60 average"},
        CampaignFault{"ARestHarderThanTheLevelBefore",
                      [](auto& l, auto& s) { std::swap(l[25], l[39]), std::swap(s[25], s[39]); },
                      "level 26 is a rest level"},
        CampaignFault{"AJumpInSize", [](auto& l, auto&) { l[45] = shippedLine(campaignLevels - 1); },
                      "neighbours in a stretch differ by 10 at most"},
        CampaignFault{"TooFewSymmetricFigures",
                      [](auto& l, auto& s) {
                          for (int i = 20; i < 60; i += 4) l[i] = l[10], s[i] = s[10];  // a net, no symmetry
                      },
                      "levels after the first stretch have a symmetry of the whole figure"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every outline figure places on the board with a symmetry of the whole figure, and every family gives some. The
// late levels need large figures: the letters reach the campaign's late sizes, more than one letter at each, and a
// letter three cells wide and five high still finds room for a crossing in a cell.
TEST(Outlines, EveryOutlineIsASymmetricFigure) {
    const std::vector<Figure> outlines = outlineFigures();
    std::set<std::string> families;
    std::map<int, std::set<std::string>> lettersBySize;
    bool crossedTall = false;
    for (const Figure& f : outlines) {
        const std::optional<LevelGraph> g = placeFigure(f, nullptr);
        ASSERT_TRUE(g.has_value()) << f.name;
        EXPECT_NE(symmetryOf(*g), "") << f.name;
        families.insert(familyOf(f.name));
        if (f.name.rfind("letter ", 0) != 0) continue;
        lettersBySize[static_cast<int>(f.links.size())].insert(familyOf(f.name));
        crossedTall = crossedTall || (f.name.find("3 by 5") != std::string::npos && countCrossings(*g) > 0);
    }
    std::set<std::string> expected{"combined", "fish", "flower", "house", "lattice", "nested polygons", "star"};
    for (const char* letter : {"A", "B", "C", "D", "E", "H", "I", "K", "M", "N", "O", "S", "T", "U", "V", "W", "X", "Y", "Z"})
        expected.insert(std::string("letter ") + letter);
    EXPECT_EQ(families, expected);
    for (int links = 28; links <= 34; ++links) EXPECT_GE(lettersBySize[links].size(), 2u) << links << " links";
    EXPECT_TRUE(crossedTall);
}

// Known answers: a careful player from any node of a loop always wins; on the house of Nikolaus only the two
// bottom corners of five nodes can win, and from there a careful stroke always does; on a path of two links the
// middle node loses, the ends win.
TEST(Careful, StartTrapsAndSizeMakeTheMeasure) {
    WalkGraph loop{4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 0};
    const CarefulFigures l = carefulMeasure(loop, 4000, 400);
    EXPECT_DOUBLE_EQ(l.pStart, 1.0);
    EXPECT_DOUBLE_EQ(l.hiddenTraps, 0.0);
    EXPECT_NEAR(l.score, 4 / 20.0, 1e-9);

    WalkGraph path{3, {{0, 1}, {1, 2}}, 0};
    EXPECT_NEAR(carefulMeasure(path, 4000, 400).pStart, 2.0 / 3, 1e-9);

    WalkGraph house{5, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}, {2, 4}, {4, 3}}, 1};
    const CarefulFigures h = carefulMeasure(house, 20000, 2000);
    EXPECT_NEAR(h.pStart, 2.0 / 5 * 26 / 27, 0.01);
    EXPECT_GT(h.hiddenTraps, 0.0);
    EXPECT_NEAR(h.score, -std::log2(h.pStart) + 0.5 * h.hiddenTraps + 0.1 + 8 / 20.0, 1e-9);
}

// Symmetry of the whole figure: a square is turned a quarter onto itself, a house mirrored, a lopsided kite
// neither.
TEST(Symmetry, FindsTurnsAndMirrorsOfTheWholeFigure) {
    const LevelGraph square{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {}};
    EXPECT_EQ(symmetryOf(square), "turn 4");
    const LevelGraph house{{{0, 0}, {200, 0}, {200, 200}, {0, 200}, {100, 320}},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}, {3, 5}, {5, 4}}, {}};
    EXPECT_EQ(symmetryOf(house), "mirror");
    LevelGraph moved = house;
    moved.nodes[4].first += 3;  // beyond the tolerance
    EXPECT_EQ(symmetryOf(moved), "");
    LevelGraph oneDiagonal = house;
    oneDiagonal.links.erase(oneDiagonal.links.begin() + 5);  // nodes still match, links no longer
    EXPECT_EQ(symmetryOf(oneDiagonal), "");
}

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&value, p, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    return c;
}

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Bars stand on the axis as high as their bits, in the colour that says whether the level has crossings.
TEST(Plot, BarsShowEachLevelsBitsAndCrossings) {
    std::vector<PlotLevel> levels(40);
    for (int i = 0; i < 40; ++i) levels[i] = {i / 10.0, i % 3 == 0};  // up to 3.9 bits: the axis goes to 4
    std::string error;
    const Surface pic = drawDifficultyPlot(levels, 20, defaultPlotFont, &error);
    ASSERT_TRUE(pic) << error;
    ASSERT_EQ(pic->w, PlotFrame::width);
    ASSERT_EQ(pic->h, PlotFrame::height);
    const int base = PlotFrame::top + PlotFrame::plotHeight;
    auto barX = [](int i) { return PlotFrame::left + i * PlotFrame::plotWidth / 40 + 3; };
    auto heightOf = [](double bits) { return static_cast<int>(bits / 4 * PlotFrame::plotHeight); };
    for (int i : {10, 21, 39}) {  // planar, crossing, planar
        const SDL_Color bar = levels[i].crossing ? plotBarCrossing : plotBarPlanar;
        EXPECT_TRUE(sameColour(pixelAt(pic.get(), barX(i), base - 2), bar)) << "level " << i;
        EXPECT_TRUE(sameColour(pixelAt(pic.get(), barX(i), base - heightOf(levels[i].bits) + 3), bar)) << "level " << i;
        EXPECT_FALSE(sameColour(pixelAt(pic.get(), barX(i), base - heightOf(levels[i].bits) - 3), bar)) << "level " << i;
    }
    // Title, axis labels and legend put ink above, below and left of the plot.
    auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!sameColour(pixelAt(pic.get(), x, y), plotBackground)) return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 0, PlotFrame::width, PlotFrame::top - 10)) << "title";
    EXPECT_TRUE(inked(0, PlotFrame::top, 60, base)) << "vertical axis label";
    EXPECT_TRUE(inked(PlotFrame::left, base + 30, PlotFrame::width, base + 70)) << "horizontal axis label";
    EXPECT_TRUE(inked(0, PlotFrame::height - 60, PlotFrame::width, PlotFrame::height)) << "legend";
}

TEST(Plot, SavesAPngAndReportsAMissingFont) {
    const std::vector<PlotLevel> levels{{0.5, false}, {1.5, true}};
    const TestFolder folder("plot");
    const std::string file = (folder.path / "levels.png").string();
    std::string error;
    ASSERT_TRUE(saveDifficultyPlot(file, levels, 20, defaultPlotFont, &error)) << error;
    const Surface back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, PlotFrame::width);
    EXPECT_EQ(back->h, PlotFrame::height);
    EXPECT_FALSE(saveDifficultyPlot(file, levels, 20, "/nonexistent/font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
