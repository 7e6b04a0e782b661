// Share codes: every shipped level goes to a code and back to the same figure, the figure's line plays (its
// answer path draws every link as the rules ask), pinned codes read the same on every build, and damaged or
// hostile text is refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "game/Datas.h"
#include "game/Figure.h"
#include "game/LevelReader.h"
#include "game/ShareCode.h"
#include "game/Stroke.h"

namespace {

std::vector<std::string> shippedLines(const char* file) {
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/datas/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return levelLines(text.str());
}

// Whether the answer path of a read level travels every link as often and in the direction its kind asks.
bool answerDraws(const LevelData& level) {
    std::vector<int> left;
    for (const LevelLink& l : level.links) left.push_back(passesOf(l.kind));
    for (size_t i = 0; i + 1 < level.answer.size(); ++i) {
        const std::string &a = level.answer[i], &b = level.answer[i + 1];
        bool moved = false;
        for (size_t k = 0; k < level.links.size() && !moved; ++k) {
            const LevelLink& l = level.links[k];
            const bool along = (l.fromText == a && l.toText == b) || (l.kind != LinkKind::OneWay && l.fromText == b && l.toText == a);
            if (along && left[k] > 0) moved = (--left[k], true);
        }
        if (!moved) return false;
    }
    return std::all_of(left.begin(), left.end(), [](int n) { return n == 0; });
}

std::string figurePart(const std::string& line) { return line.substr(0, line.rfind(",[")); }

class ShippedCodes : public testing::TestWithParam<const char*> {};

TEST_P(ShippedCodes, EveryLevelGoesToACodeAndBackExactly) {
    const std::vector<std::string> lines = shippedLines(GetParam());
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(std::string(GetParam()) + " level " + std::to_string(i + 1));
        std::string why;
        const LevelData level = readLevelLine(lines[i], static_cast<int>(i));
        const auto figure = figureOf(level, &why);
        ASSERT_TRUE(figure) << why;
        const std::string code = shareCode(*figure);
        for (char c : code) ASSERT_NE(kShareAlphabet.find(c), std::string_view::npos) << code;

        const auto back = decodeShareCode(code, &why);
        ASSERT_TRUE(back) << why << " for " << code;
        EXPECT_EQ(*back, *figure);
        const auto line = levelLineOfCode(code, &why);
        ASSERT_TRUE(line) << why;
        // Nodes and links as the shipped line writes them; the answer path may differ but must draw the figure.
        EXPECT_EQ(figurePart(*line), figurePart(lines[i]));
        const LevelData replayed = readLevelLine(*line, static_cast<int>(i));
        EXPECT_TRUE(replayed.problems.empty()) << replayed.problems.front();
        EXPECT_TRUE(answerDraws(replayed)) << *line;
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedCodes, testing::Values("datas.txt", "rules.txt"));

// Codes written once and kept: a change to the format that would break codes players hold fails here.
struct PinnedCode {
    const char* code;
    const char* line;
};
class PinnedCodes : public testing::TestWithParam<PinnedCode> {};

TEST_P(PinnedCodes, DecodeToTheSameLevelLine) {
    std::string why;
    const auto line = levelLineOfCode(GetParam().code, &why);
    ASSERT_TRUE(line) << why;
    EXPECT_EQ(*line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, PinnedCodes, testing::Values(
    PinnedCode{"2642N63ZVMDNSJGYE9",
               R"([[[1,64.4,51],[2,495.7,51],[3,495.7,482.3],[4,64.4,482.3]],[[1,2],[2,3],[3,4],[4,1],[1,3]],[1,2,3,4,1,3]])"},
    PinnedCode{"2JBLRJLUZ44REF57GYCLDMSXGKQC57Z4GF32FD64QYEBY72WES4BQK2579B2Q",
               R"([[[1,280,482.3],[2,53.3,317.6],[3,139.9,51],[4,420.1,51],[5,506.7,317.6],[6,193.4,215.7],[7,226.5,317.6],[8,280,152.8],[9,366.6,215.7],[10,333.5,317.6]],[[1,7],[7,6],[6,3],[2,6],[6,8],[8,4],[3,8],[8,9],[9,5],[4,9],[9,10],[10,1],[5,10],[10,7],[7,2],[1,2],[2,3],[3,4],[4,5],[5,1]],[1,7,6,3,8,6,2,7,10,9,8,4,9,5,10,1,2,3,4,5,1]])"},
    PinnedCode{"243DU3GFR82R8C5LEM9LWJB2LL",
               R"([[[1,390.5,369.3],[2,154.1,161.6],[3,470.8,194.3]],[[2,1],[3,2],[1,3,">"]],[1,3,2,1]])"},
    PinnedCode{"243C2XDHDJVHJURH5V6K6ANL4",
               R"([[[1,207.7,293.8],[2,431.5,430.9],[3,387,116.1]],[[1,3],[3,2],[2,1,2]],[1,3,2,1,2]])"}));

struct BadCode {
    std::string code;
    const char* reason;  // a piece of the one line the log gets
    CodeFault fault;     // the kind the player is told
};
class BadCodes : public testing::TestWithParam<BadCode> {};

TEST_P(BadCodes, AreRefusedWithOneReason) {
    std::string why;
    CodeFault fault = CodeFault::None;
    EXPECT_FALSE(levelLineOfCode(GetParam().code, &why, &fault));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
    EXPECT_EQ(fault, GetParam().fault) << why;
}

INSTANTIATE_TEST_SUITE_P(Table, BadCodes, testing::Values(
    BadCode{"", "empty", CodeFault::Empty},
    BadCode{" - ", "empty", CodeFault::Empty},
    BadCode{"2642", "too short", CodeFault::Short},
    BadCode{"2642N63ZVMDNSJGYE8", "damaged", CodeFault::Damaged},
    BadCode{"2642N63ZVMDNSJGYE9O", "\"O\", which no code uses", CodeFault::Symbol},
    BadCode{"2642N63ZVMDNSJGYE1", "\"1\", which no code uses", CodeFault::Symbol},
    BadCode{std::string("26\xff\0\x01", 5), "a character no code uses", CodeFault::Symbol},
    BadCode{"2642N63ZVMA", "cut short", CodeFault::Short},
    BadCode{"2642N63ZVMDNSJGYEZZZ", "runs on past its figure", CodeFault::Damaged},
    BadCode{"Z642N63ZVMDNSJGYE8", "newer version", CodeFault::Newer},
    BadCode{std::string(5000, '2'), "far too long", CodeFault::Long},
    // A star of four links: a sound code of a figure no stroke draws.
    BadCode{shareCode(Figure{{{2800, 2800}, {1000, 1000}, {4600, 1000}, {1000, 4600}, {4600, 4600}},
                             {{0, 1, LinkKind::Plain}, {0, 2, LinkKind::Plain}, {0, 3, LinkKind::Plain}, {0, 4, LinkKind::Plain}}}),
            "no single stroke", CodeFault::NoStroke}));

TEST(ShareCode, AnyOneWrongSymbolIsCaught) {
    const std::vector<std::string> lines = shippedLines("rules.txt");
    for (size_t level : {size_t{0}, size_t{30}, size_t{59}}) {
        const std::string code = shareCode(*figureOf(readLevelLine(lines[level], 0), nullptr));
        for (size_t i = 0; i < code.size(); ++i)
            for (char c : kShareAlphabet) {
                if (c == code[i]) continue;
                std::string damaged = code;
                damaged[i] = c;
                std::string why;
                EXPECT_FALSE(decodeShareCode(damaged, &why)) << damaged;
            }
    }
}

TEST(ShareCode, ADrawnFigureOfTwentyLinksFitsInAboutSixtySymbols) {
    // A star in a pentagon: ten nodes laid out in mirror image, twenty links.
    const LevelData level = readLevelLine(
        "[[[1,280,482.3],[2,53.3,317.6],[3,139.9,51],[4,420.1,51],[5,506.7,317.6],[6,193.4,215.7],[7,226.5,317.6],"
        "[8,280,152.8],[9,366.6,215.7],[10,333.5,317.6]],[[1,7],[7,6],[6,3],[2,6],[6,8],[8,4],[3,8],[8,9],[9,5],"
        "[4,9],[9,10],[10,1],[5,10],[10,7],[7,2],[1,2],[2,3],[3,4],[4,5],[5,1]],"
        "[1,7,6,3,8,6,2,7,10,9,8,4,9,5,10,1,2,3,4,5,1]]",
        0);
    ASSERT_EQ(level.links.size(), 20u);
    EXPECT_LE(shareCode(*figureOf(level, nullptr)).size(), 62u);
}

TEST(ShareCode, TypedFormsReadAlike) {
    const std::string code = shareCode(*figureOf(readLevelLine(shippedLines("datas.txt")[10], 0), nullptr));
    std::string typed;
    for (size_t i = 0; i < code.size(); ++i) {
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (i % 4 == 3) typed += i % 8 == 7 ? " " : "-";
    }
    std::string why;
    EXPECT_EQ(decodeShareCode(typed, &why), decodeShareCode(code, &why));
}

TEST(ShareCode, FiguresWithFaultsHaveNoCode) {
    Figure loop{{{100, 100}, {900, 100}}, {{0, 0, LinkKind::Plain}}};
    EXPECT_EQ(shareCode(loop), "");
    Figure far{{{100, 100}, {kMaxFigureTenths + 1, 100}}, {{0, 1, LinkKind::Plain}}};
    EXPECT_EQ(shareCode(far), "");
    std::string why;
    EXPECT_FALSE(figureOf(readLevelLine("[[[1,51.25,60],[2,300,60]],[[1,2]],[1,2]]", 0), &why));
    EXPECT_NE(why.find("tenth"), std::string::npos) << why;
}

TEST(Stroke, FollowsOneWayLinksAndRefusesTheUndrawable) {
    // A one-way triangle is drawn only round its arrows.
    Figure arrows{{{0, 0}, {1000, 0}, {500, 900}},
                  {{0, 1, LinkKind::OneWay}, {1, 2, LinkKind::OneWay}, {2, 0, LinkKind::OneWay}}};
    const auto stroke = findStroke(arrows);
    ASSERT_TRUE(stroke);
    for (size_t i = 0; i + 1 < stroke->size(); ++i) EXPECT_EQ((*stroke)[i + 1], ((*stroke)[i] + 1) % 3);
    // Two one-way links out of one node, nothing coming back.
    Figure fork{{{0, 0}, {1000, 0}, {500, 900}}, {{0, 1, LinkKind::OneWay}, {0, 2, LinkKind::OneWay}}};
    EXPECT_FALSE(findStroke(fork));
    // A star of four plain links: four odd nodes.
    Figure star{{{500, 500}, {0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}},
                {{0, 1, LinkKind::Plain}, {0, 2, LinkKind::Plain}, {0, 3, LinkKind::Plain}, {0, 4, LinkKind::Plain}}};
    EXPECT_FALSE(findStroke(star));
    // Two links apart.
    Figure apart{{{0, 0}, {1000, 0}, {0, 2000}, {1000, 2000}}, {{0, 1, LinkKind::Plain}, {2, 3, LinkKind::Plain}}};
    EXPECT_FALSE(findStroke(apart));
}

}  // namespace
