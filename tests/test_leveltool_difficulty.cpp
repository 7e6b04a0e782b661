// The level tool's difficulty measures, generator, figures, shipped campaign and plot writer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "game/Datas.h"
#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/Png.h"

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
};

void PrintTo(const GenerateCase& c, std::ostream* os) { *os << "seed " << c.seed << ", " << c.links << " links"; }

class Generate : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(Generate, SameSeedSameLineThatPassesCheck) {
    const auto [seed, links] = GetParam();
    std::string error;
    const std::optional<LevelGraph> a = generateLevel(seed, links, &error);
    ASSERT_TRUE(a.has_value()) << error;
    const std::optional<LevelGraph> b = generateLevel(seed, links, nullptr);
    ASSERT_TRUE(b.has_value());
    const std::string line = toLevelLine(*a);
    EXPECT_EQ(line, toLevelLine(*b));
    EXPECT_EQ(static_cast<int>(a->links.size()), links);
    EXPECT_EQ(checkLine(line), std::vector<std::string>{});
    const std::optional<LevelGraph> other = generateLevel(seed + 1, links, nullptr);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(figureKey(*other), figureKey(*a));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Generate,
                         ::testing::Values(GenerateCase{1, minGeneratedLinks}, GenerateCase{7, 12},
                                           GenerateCase{42, 24}, GenerateCase{3, campaignMaxLinks}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + "_links" + std::to_string(info.param.links);
                         });

TEST(Generate, RefusesLinkCountsOutOfRange) {
    std::string error;
    EXPECT_FALSE(generateLevel(1, minGeneratedLinks - 1, &error).has_value());
    EXPECT_NE(error.find("links"), std::string::npos);
    EXPECT_FALSE(generateLevel(1, maxGeneratedLinks + 1, nullptr).has_value());
}

TEST(Figures, EveryFigurePlacesPassesCheckAndIsDistinct) {
    std::set<std::string> keys;
    for (const Figure& f : handMadeFigures()) {
        std::string error;
        const std::optional<LevelGraph> g = placeFigure(f, &error);
        ASSERT_TRUE(g.has_value()) << f.name << ": " << error;
        EXPECT_EQ(checkLine(toLevelLine(*g)), std::vector<std::string>{}) << f.name;
        EXPECT_TRUE(keys.insert(figureKey(*g)).second) << f.name << " repeats another figure";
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

TEST(Png, ChecksumsMatchTheirReferenceValues) {
    const std::string digits = "123456789";
    EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(adler32(reinterpret_cast<const std::uint8_t*>(word.data()), word.size()), 0x11E60398u);
}

// Reads the file back chunk by chunk and block by block, as a decoder would.
TEST(Png, PixelsSurviveTheStoredDeflateStream) {
    Picture pic(600, 130, {10, 20, 30});  // over 65535 bytes of scanlines: several stored blocks
    pic.fill(5, 5, 50, 60, {200, 100, 0});
    pic.line(0, 129, 599, 0, {0, 255, 0});
    const std::string png = pic.png();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    auto be32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    std::string idat, palette;
    std::vector<std::string> types;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t len = be32(at);
        const std::string type = png.substr(at + 4, 4);
        const std::string body = png.substr(at + 4, 4 + len);
        EXPECT_EQ(be32(at + 8 + len), crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size())) << type;
        if (type == "IHDR") {
            EXPECT_EQ(be32(at + 8), 600u);
            EXPECT_EQ(be32(at + 12), 130u);
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 3);  // palette
        }
        if (type == "PLTE") palette = png.substr(at + 8, len);
        if (type == "IDAT") idat += png.substr(at + 8, len);
        types.push_back(type);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(palette.size(), 3u * 3);

    std::string raw;
    std::size_t at = 2;
    bool last = false;
    int blocks = 0;
    while (!last) {
        ASSERT_LT(at + 5, idat.size());
        last = (idat[at] & 1) != 0;
        const unsigned len = static_cast<unsigned char>(idat[at + 1]) | (static_cast<unsigned char>(idat[at + 2]) << 8);
        const unsigned nlen = static_cast<unsigned char>(idat[at + 3]) | (static_cast<unsigned char>(idat[at + 4]) << 8);
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        raw += idat.substr(at + 5, len);
        at += 5 + len;
        ++blocks;
    }
    EXPECT_GT(blocks, 1);
    std::size_t a = at;
    const std::uint32_t adler = (static_cast<std::uint32_t>(static_cast<unsigned char>(idat[a])) << 24) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(idat[a + 1])) << 16) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(idat[a + 2])) << 8) |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(idat[a + 3]));
    EXPECT_EQ(adler, adler32(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
    ASSERT_EQ(raw.size(), 130u * (1 + 600));
    for (int y = 0; y < 130; ++y) {
        EXPECT_EQ(raw[y * 601], 0) << "filter of row " << y;
        for (int x = 0; x < 600; x += 7) {
            const std::size_t i = 3 * static_cast<unsigned char>(raw[y * 601 + 1 + x]);
            ASSERT_LT(i + 2, palette.size());
            const Rgb c{static_cast<std::uint8_t>(palette[i]), static_cast<std::uint8_t>(palette[i + 1]),
                        static_cast<std::uint8_t>(palette[i + 2])};
            ASSERT_EQ(c, pic.at(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(pic.at(10, 10), (Rgb{200, 100, 0}));
    EXPECT_EQ(pic.at(599, 129), (Rgb{10, 20, 30}));
}

}  // namespace
