// Reading level lines as the board builder does: numbering, carry-overs, conversions and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/LevelReader.h"

namespace {

// Feeds single level lines to readLevelLine and compares the LevelData it returns: nodes, links,
// answer path and the list of problems. A line is a JSON array of node entries, link entries and
// answer steps; the second argument is the level's index from 0, while messages count levels from
// 1. Some tests pin the numbering and carry-over rules one by one, and tables run many lines
// through one check. Two outcomes are kept apart: a faulty link or step is reported and the rest
// stays usable, while a line past the size or coordinate limits builds nothing.
std::vector<std::string> nodeNames(const LevelData& level) {
    std::vector<std::string> names;
    for (const LevelNode& n : level.nodes) names.push_back(n.name);
    return names;
}

std::vector<std::string> linkNames(const LevelData& level) {
    std::vector<std::string> names;
    for (const LevelLink& l : level.links) names.push_back(l.name.value_or("<none>"));
    return names;
}

using Names = std::vector<std::string>;

// The parameter is one way of writing the same two-node level.
class TwoNodeLevel : public testing::TestWithParam<const char*> {};

TEST_P(TwoNodeLevel, NumbersAndTextsBuildTheSameBoard) {
    const LevelData level = readLevelLine(GetParam(), 0);
    EXPECT_TRUE(level.readable);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list. Other checks below rely on the same thing.
    EXPECT_TRUE(level.problems.empty()) << level.problems.front();
    EXPECT_EQ(nodeNames(level), (Names{"node_1", "node_2"}));
    ASSERT_EQ(level.nodes.size(), 2u);
    EXPECT_FLOAT_EQ(level.nodes[0].x, 0.0f);
    EXPECT_FLOAT_EQ(level.nodes[1].x, 100.0f);
    EXPECT_FLOAT_EQ(level.nodes[1].y, 0.0f);
    // The entry index counts from 0 while names count from 1, so node_1 comes from entry 0.
    EXPECT_EQ(level.nodes[0].entry, 0);
    EXPECT_EQ(level.nodes[1].entry, 1);
    EXPECT_EQ(linkNames(level), (Names{"linkLine_1_2"}));
    ASSERT_EQ(level.links.size(), 1u);
    EXPECT_TRUE(level.links[0].buildable);
    EXPECT_EQ(level.links[0].fromNode, 0);
    EXPECT_EQ(level.links[0].toNode, 1);
    EXPECT_EQ(level.linkEntryCount, 1);
    // Answer steps are kept as plain texts: 2, "2" and 2.0 all become "2".
    EXPECT_EQ(level.answer, (Names{"1", "2"}));
}

// The third writing has decimal points and ends in a carriage return, as a line from a file with
// Windows line ends does once the newline is cut off.
INSTANTIATE_TEST_SUITE_P(Writings, TwoNodeLevel,
                         testing::Values("[[[1,0,0],[2,100,0]],[[1,2]],[1,2]]",
                                         R"([[["1","0","0"],["2","100","0"]],[["1","2"]],["1","2"]])",
                                         "[[[1,0.0,0],[2,100.0,0]],[[1.0,2]],[1,2.0]]\r"));

// The parameter is the second link entry, with its from given as an empty text or as the number 0.
// Both take over the 1 of the entry before.
class FromCarryOver : public testing::TestWithParam<const char*> {};

// The number 0 also takes node entry 2's number away (tested below); the links come out the same either way.
TEST_P(FromCarryOver, KeepsThePreviousFrom) {
    const std::string line = std::string("[[[1,0,0],[2,100,0],[3,0,100]],[[1,2],") + GetParam() + "],[2,1,3]]";
    const LevelData level = readLevelLine(line, 0);
    ASSERT_EQ(level.links.size(), 2u);
    EXPECT_EQ(level.links[1].fromText, "1");
    EXPECT_EQ(level.links[1].toText, "3");
    EXPECT_EQ(linkNames(level), (Names{"linkLine_1_2", "linkLine_1_3"}));
}

INSTANTIATE_TEST_SUITE_P(Froms, FromCarryOver, testing::Values(R"(["",3])", "[0,3]"));

// The 0 stands in the third link entry, so the third node entry loses its number and repeats the
// name before it, node_2. The link itself takes its from from the entry before, 2, which makes it
// 2-4.
TEST(LevelReader, NumberZeroFromTakesTheNumberOfTheNodeEntryAtItsPosition) {
    const LevelData level = readLevelLine("[[[1,0,0],[2,100,0],[3,0,100],[4,100,100]],[[1,2],[2,3],[0,4]],[]]", 0);
    EXPECT_EQ(nodeNames(level), (Names{"node_1", "node_2", "node_2", "node_4"}));
    ASSERT_EQ(level.links.size(), 3u);
    EXPECT_EQ(level.links[2].fromText, "2");
    EXPECT_EQ(level.links[2].name, "linkLine_2_4");
    // The second node_2 is the third entry's; links find the first one, as a search by name does.
    EXPECT_EQ(level.links[2].fromNode, 1);
}

// Written as a text, "0" is an ordinary node number, not a sign to carry over. No node 0 exists,
// so that link can't be built, but the other two can and the node names stay as they were. Index 7
// reads as level 8 in the message.
TEST(LevelReader, TextZeroFromIsNodeZeroAndLeavesTheNumberingAlone) {
    const LevelData level = readLevelLine(R"([[[1,0,0],[2,100,0],[3,0,100]],[[1,2],[2,3],["0",3]],[1,2,3]])", 7);
    EXPECT_EQ(nodeNames(level), (Names{"node_1", "node_2", "node_3"}));
    ASSERT_EQ(level.links.size(), 3u);
    EXPECT_EQ(level.links[2].fromText, "0");
    EXPECT_EQ(level.links[2].name, "linkLine_0_3");
    EXPECT_FALSE(level.links[2].buildable);
    EXPECT_TRUE(level.links[0].buildable);
    EXPECT_TRUE(level.links[1].buildable);
    EXPECT_EQ(level.problems, (Names{"level 8: link 3 (0-3) names node 0, which no node entry defines"}));
}

// A blank after node_2 repeats node_2, and the next entry is node_4 again, since the repeat
// doesn't shift later names. With no name handed out yet, the blank entry becomes "node_" with an
// empty number.
TEST(LevelReader, EmptyIdentifierTakesTheNameHandedOutLast) {
    const LevelData level = readLevelLine(R"([[[1,0,0],[2,100,0],["",0,100],[4,100,100]],[],[]])", 0);
    EXPECT_EQ(nodeNames(level), (Names{"node_1", "node_2", "node_2", "node_4"}));
    const LevelData first = readLevelLine(R"([[["",0,0],[2,100,0]],[],[]])", 0);
    EXPECT_EQ(nodeNames(first), (Names{"node_", "node_2"}));
    EXPECT_EQ(first.nodes[0].numberText, "");
}

// Element 1 is the x for the whole entry, and every third element from element 2 on is the y of
// one node: here elements 2 and 5, 20 and 40. Both nodes share the name node_1, although the entry
// writes 7, and the same entry index.
TEST(LevelReader, SixElementEntryCreatesTwoNodesAtOneX) {
    const LevelData level = readLevelLine("[[[7,10,20,0,0,40]],[],[]]", 0);
    ASSERT_EQ(level.nodes.size(), 2u);
    for (const LevelNode& n : level.nodes) {
        EXPECT_EQ(n.name, "node_1");
        EXPECT_FLOAT_EQ(n.x, 10.0f);
        EXPECT_EQ(n.entry, 0);
    }
    EXPECT_FLOAT_EQ(level.nodes[0].y, 20.0f);
    EXPECT_FLOAT_EQ(level.nodes[1].y, 40.0f);
}

// With two elements there is no y, so entry 2 makes no node, and this isn't reported as a problem.
// The third entry is still node_3 with entry index 2, though it is at index 1 among the nodes;
// links and answer find it by name.
TEST(LevelReader, ShortEntryCreatesNoNodeAndItsNumberNamesNothing) {
    const LevelData level = readLevelLine("[[[1,0,0],[2,50],[3,100,0]],[[1,3]],[1,3]]", 0);
    EXPECT_EQ(nodeNames(level), (Names{"node_1", "node_3"}));
    EXPECT_EQ(level.nodes[1].entry, 2);
    EXPECT_TRUE(level.problems.empty());
}

// The name puts the smaller number first, while fromNode and toNode keep the written direction:
// node 3 is at index 2, node 1 at index 0.
TEST(LevelReader, LinkListedBackwardsGetsTheSameName) {
    const LevelData level = readLevelLine("[[[1,0,0],[2,100,0],[3,0,100]],[[3,1]],[3,1]]", 0);
    EXPECT_EQ(linkNames(level), (Names{"linkLine_1_3"}));
    EXPECT_EQ(level.links[0].fromNode, 2);
    EXPECT_EQ(level.links[0].toNode, 0);
}

// A text must be a number as a whole: "12ab" reads as 0, not 12. Each bad coordinate gets its own
// message, and the y message adds the element because one entry can hold several.
TEST(LevelReader, CoordinateTextsReadAsNumbersAndNonNumbersAsZero) {
    const LevelData level = readLevelLine(R"([[[1,"100","-20.5"],[2,"abc","12ab"]],[],[]])", 3);
    ASSERT_EQ(level.nodes.size(), 2u);
    EXPECT_FLOAT_EQ(level.nodes[0].x, 100.0f);
    EXPECT_FLOAT_EQ(level.nodes[0].y, -20.5f);
    EXPECT_FLOAT_EQ(level.nodes[1].x, 0.0f);
    EXPECT_FLOAT_EQ(level.nodes[1].y, 0.0f);
    EXPECT_EQ(level.problems,
              (Names{"level 4: node entry 2 has x \"abc\", which is not a number; it reads as 0",
                     "level 4: node entry 2 has y \"12ab\" at element 2, which is not a number; it reads as 0"}));
}

// The message must stay under 200 bytes even for a text of 100000, and gives that size in place of
// the full text.
TEST(LevelReader, ALongTextIsNamedByItsStartAndSize) {
    const LevelData level = readLevelLine(R"([[[1,")" + std::string(100'000, 'a') + R"(",0]],[],[]])", 0);
    ASSERT_EQ(level.problems.size(), 1u);
    EXPECT_LT(level.problems[0].size(), 200u);
    EXPECT_NE(level.problems[0].find("(100000 bytes)"), std::string::npos) << level.problems[0];
}

// An answer of one step or none is accepted without a problem; the reader sets no minimum length.
TEST(LevelReader, ShortAnswerPathsAreRead) {
    EXPECT_EQ(readLevelLine("[[[1,0,0]],[],[1]]", 0).answer, (Names{"1"}));
    const LevelData empty = readLevelLine("[[[1,0,0]],[],[]]", 0);
    EXPECT_TRUE(empty.answer.empty());
    EXPECT_TRUE(empty.problems.empty());
}

// Only link 2 names the missing node 9. It stays in the list under its name but isn't buildable,
// and the links on either side are unaffected. The answer step naming node 9 gets a message of its
// own.
TEST(LevelReader, KeepsWhatCanBeBuilt) {
    const LevelData level = readLevelLine("[[[1,0,0],[2,100,0],[3,0,100]],[[1,2],[2,9],[3,1]],[1,2,9]]", 12);
    ASSERT_EQ(level.links.size(), 3u);
    EXPECT_TRUE(level.links[0].buildable);
    EXPECT_FALSE(level.links[1].buildable);
    EXPECT_EQ(level.links[1].name, "linkLine_2_9");
    EXPECT_TRUE(level.links[2].buildable);
    EXPECT_EQ(level.nodes.size(), 3u);
    EXPECT_EQ(level.problems, (Names{"level 13: link 2 (2-9) names node 9, which no node entry defines",
                                     "level 13: answer step 3 names node 9, which no node entry defines"}));
}

// A fine level whose ignored fourth element nests arrays a hundred thousand deep.
const std::string kDeepLine = "[[[1,0,0]],[],[1]," + std::string(100000, '[') + std::string(100000, ']') + "]";

// A problem that ends in an open bracket is only the start of the message. In the table, readable
// is false just for lines that aren't JSON; a line that parses but has the wrong shape still
// counts as readable.
struct BadLine {
    const char* name;
    const char* line;
    const char* problem;  // the whole message for index 12, which the player knows as level 13
    bool readable;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class BadLevelLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadLevelLine, GivesOneClearProblem) {
    const BadLine& c = GetParam();
    // Declared outside the macro so that the result assigned inside it can be checked afterwards.
    LevelData level;
    ASSERT_NO_THROW(level = readLevelLine(c.line, 12));
    EXPECT_EQ(level.readable, c.readable);
    // Stops the test unless there is exactly one problem, which makes the reads of problems[0]
    // below valid. The conditional keeps the message itself from indexing an empty list.
    ASSERT_EQ(level.problems.size(), 1u) << (level.problems.empty() ? "" : level.problems[0] + " / ...");
    // Searching backwards from position 0 can match only at the start, so this branch tests for a
    // prefix.
    if (std::string(c.problem).back() == '(')  // parse errors carry the parser's own reason after this
        EXPECT_EQ(level.problems[0].rfind(c.problem, 0), 0u) << level.problems[0];
    else
        EXPECT_EQ(level.problems[0], c.problem);
    // No line in the table leaves a link that could be built; where a line yields no links the
    // loop has nothing to check.
    for (const LevelLink& l : level.links) EXPECT_FALSE(l.buildable);
}

// Some values sit just past a rule. 4294967298 is 2 to the 32nd plus 2, which cut to 32 bits would
// pass for the existing node 2. 1e300 doesn't fit a float and shows as inf. -100001 is one unit
// past the limit and stands at element 5, so the second y of an entry is checked too. BadLine
// keeps only pointers, so kDeepLine has to be defined above the table and to outlive it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelLine,
    testing::Values(
        BadLine{"NotJson", "[[[1,0,0]],[],[]", "level 13: the line is not JSON (", false},
        BadLine{"EmptyLine", "", "level 13: the line is not JSON (", false},
        BadLine{"NotAnArray", R"({"nodes":[]})", "level 13: the line is not a JSON array", true},
        BadLine{"NoAnswerPath", "[[[1,0,0]],[]]", "level 13: element 2 (answer path) is missing or not an array", true},
        BadLine{"NodeListNotArray", "[5,[],[]]", "level 13: element 0 (node list) is missing or not an array", true},
        BadLine{"NodeEntryNotArray", "[[1],[],[]]", "level 13: node entry 1 is not an array", true},
        BadLine{"LinkEntryNotArray", "[[[1,0,0]],[\"1-2\"],[]]", "level 13: link entry 1 is not an array", true},
        BadLine{"UnknownTo", "[[[1,0,0],[2,100,0]],[[2,9]],[]]",
                "level 13: link 1 (2-9) names node 9, which no node entry defines", true},
        BadLine{"UnknownFrom", "[[[1,0,0],[2,100,0]],[[5,2]],[]]",
                "level 13: link 1 (5-2) names node 5, which no node entry defines", true},
        BadLine{"LeadingZero", R"([[[1,0,0],[2,100,0]],[["01",2]],[]])",
                "level 13: link 1 (01-2) has from \"01\", which is not a plain node number", true},
        BadLine{"Sign", R"([[[1,0,0],[2,100,0]],[[1,"+2"]],[]])",
                "level 13: link 1 (1-+2) has to \"+2\", which is not a plain node number", true},
        BadLine{"Fraction", "[[[1,0,0],[2,100,0]],[[1,1.5]],[]]",
                "level 13: link 1 (1-1.5) has to \"1.5\", which is not a plain node number", true},
        BadLine{"Beyond32Bits", "[[[1,0,0],[2,100,0]],[[1,4294967298]],[]]",
                "level 13: link 1 (1-4294967298) has to \"4294967298\", which is not a plain node number", true},
        BadLine{"NoFromYet", R"([[[1,0,0],[2,100,0]],[["",2]],[]])",
                "level 13: link 1 (-2) has no from: neither it nor any link entry before it gives one", true},
        BadLine{"AnswerNotPlain", R"([[[1,0,0]],[],["x"]])",
                "level 13: answer step 1 is \"x\", which is not a plain node number", true},
        BadLine{"AnswerUnknownNode", "[[[1,0,0]],[],[1,4]]",
                "level 13: answer step 2 names node 4, which no node entry defines", true},
        // Coordinates that no board could show: refused whole, before anything is built.
        BadLine{"XFarOut", "[[[1,1e30,0],[2,100,0]],[[1,2]],[1,2]]",
                "level 13: node entry 1 has x 1e+30, more than 100000 level units from the board; nothing is built", true},
        BadLine{"YPastAFloat", "[[[1,0,0],[2,100,1e300]],[[1,2]],[1,2]]",
                "level 13: node entry 2 has y inf, more than 100000 level units from the board; nothing is built", true},
        BadLine{"YOfALaterNodeFarOut", "[[[1,0,0,7,7,-100001]],[],[1]]",
                "level 13: node entry 1 has y -100001, more than 100000 level units from the board; nothing is built", true},
        // Cut at the bound instead of exhausting the stack of whoever writes it out.
        BadLine{"NestedTooDeep", kDeepLine.c_str(),
                "level 13: the line nests arrays deeper than 100 levels; each array at that depth that held deeper "
                "ones reads as null", true}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// The limit itself is allowed, on both signs of x and for y. One coordinate beyond it empties the
// whole level, including the first node, whose own position is fine.
TEST(LevelCoordinates, AreAcceptedUpToTheLimitAndAFarOutLevelBuildsNothing) {
    const LevelData near = readLevelLine("[[[1,-100000,0],[2,100000,100000]],[[1,2]],[1,2]]", 0);
    EXPECT_TRUE(near.problems.empty()) << near.problems.front();
    EXPECT_EQ(near.nodes.size(), 2u);
    const LevelData far = readLevelLine("[[[1,0,0],[2,100,1e300]],[[1,2]],[1,2]]", 0);
    EXPECT_TRUE(far.nodes.empty());
    EXPECT_TRUE(far.links.empty());
    EXPECT_TRUE(far.answer.empty());
}

TEST(PlainNodeNumber, AcceptsOnlyPlainDecimal32BitIntegers) {
    // The result is optional, so "0" gives a real 0, distinct from no number at all.
    EXPECT_EQ(plainNodeNumber("0"), 0);
    EXPECT_EQ(plainNodeNumber("17"), 17);
    EXPECT_EQ(plainNodeNumber("2147483647"), 2147483647);
    // 2147483648 is one more than a signed 32-bit integer holds. Leading zeros, signs, spaces,
    // fractions and exponents are refused even where the value would fit.
    for (const char* bad : {"", "00", "07", "-1", "+1", "1.0", " 1", "1 ", "2147483648", "99999999999", "1e2"})
        EXPECT_FALSE(plainNodeNumber(bad)) << bad;
}

}  // namespace

// A line with `nodes` nodes in a row and `links` links between the first two, answer path 1, 2.
std::string lineOfSize(int nodes, int links) {
    // For example, 2 nodes and 1 link give [[[1,10,0],[2,20,0]],[[1,2]],[1,2]]. Further links
    // repeat the same pair, so the link count can grow without more nodes.
    std::string line = "[[";
    for (int i = 1; i <= nodes; ++i) line += (i > 1 ? ",[" : "[") + std::to_string(i) + "," + std::to_string(i * 10) + ",0]";
    line += "],[";
    for (int k = 0; k < links; ++k) line += k ? ",[1,2]" : "[1,2]";
    return line + "],[1,2]]";
}

// Says whether a line of this size must be refused; the name also labels the test.
struct LevelSize {
    const char* name;
    int nodes, links;
    bool refused;
};
void PrintTo(const LevelSize& c, std::ostream* os) { *os << c.name; }

class LevelSizeLimit : public testing::TestWithParam<LevelSize> {};

// Up to the limits, every node and link written must come back, repeated links included. Past them
// there must be a single message and an empty level.
TEST_P(LevelSizeLimit, ALinePastTheLimitIsRefusedWholeWithOneProblem) {
    const LevelSize& c = GetParam();
    const LevelData level = readLevelLine(lineOfSize(c.nodes, c.links), 7);
    if (!c.refused) {
        EXPECT_TRUE(level.problems.empty()) << level.problems.front();
        EXPECT_EQ(level.nodes.size(), static_cast<std::size_t>(c.nodes));
        EXPECT_EQ(level.links.size(), static_cast<std::size_t>(c.links));
        return;
    }
    // Comparing the whole list proves there is no second message. With 16000 nodes the last one
    // has x 160000, past the coordinate limit as well, yet only the size is reported.
    EXPECT_EQ(level.problems, (Names{"level 8: the line has " + std::to_string(c.nodes) + " nodes and " +
                                     std::to_string(c.links) +
                                     " links, more than a level may have (1000 nodes, 2000 links); nothing is built"}));
    EXPECT_TRUE(level.nodes.empty());
    EXPECT_TRUE(level.links.empty());
    EXPECT_TRUE(level.answer.empty());
}

// Each limit is crossed alone and by one, with the other count kept low, so the two bounds are
// tested separately; sitting on both at once is accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelSizeLimit,
                         testing::Values(LevelSize{"AtBothLimits", kMaxLevelNodes, kMaxLevelLinks, false},
                                         LevelSize{"OneNodeTooMany", kMaxLevelNodes + 1, 1, true},
                                         LevelSize{"OneLinkTooMany", 2, kMaxLevelLinks + 1, true},
                                         LevelSize{"DamagedHuge", 16000, 3, true}),
                         [](const testing::TestParamInfo<LevelSize>& info) { return std::string(info.param.name); });

TEST(LevelSizeLimit, NodesOfLongEntriesCountToo) {
    // One entry of 3003 elements makes 1001 nodes at one x.
    std::string entry = "[1,0";
    // Elements 0 and 1 are already written, so this adds elements 2 to 3002. Each third one from
    // element 2 is a y, which makes 1001 nodes, one too many, from a single entry. The largest y
    // is 3002, well inside the coordinate limit.
    for (int j = 2; j < 3003; ++j) entry += "," + std::to_string(j);
    const LevelData level = readLevelLine("[[" + entry + "]],[],[1]]", 3);
    ASSERT_EQ(level.problems.size(), 1u);
    EXPECT_NE(level.problems[0].find("the line has 1001 nodes and 0 links"), std::string::npos) << level.problems[0];
}

// A link entry's optional third element: ">" makes it one-way from its first node, the number 2 double; anything
// else is refused with one problem line naming the level, and the link is left out.
namespace {

// A case without a kind is one the reader must refuse.
struct MarkCase {
    const char* name;
    const char* mark;  // the third element as written, empty for none
    std::optional<LinkKind> kind;  // none: refused
};

class LinkMark : public testing::TestWithParam<MarkCase> {};

}  // namespace

TEST_P(LinkMark, NamesTheKindOrIsRefused) {
    const MarkCase& c = GetParam();
    // The entry runs from 2 to 1 on purpose, so the sorted name linkLine_1_2 differs from the
    // written direction. An empty mark leaves out the comma too, giving the plain entry [2,1].
    const std::string entry = std::string("[2,1") + (*c.mark ? std::string(",") + c.mark : "") + "]";
    const LevelData level = readLevelLine("[[[1,0,0],[2,200,0]],[" + entry + "],[2,1]]", 6);
    ASSERT_EQ(level.links.size(), 1u);
    const LevelLink& link = level.links[0];
    // Checked before the branch because a refused link keeps its name as well.
    EXPECT_EQ(link.name, "linkLine_1_2");
    if (c.kind) {
        EXPECT_TRUE(level.problems.empty()) << level.problems.front();
        EXPECT_TRUE(link.buildable);
        EXPECT_EQ(link.kind, *c.kind);
        EXPECT_EQ(link.fromNumber, 2) << "a one-way link runs from its entry's first node";
    } else {
        ASSERT_EQ(level.problems.size(), 1u);
        // Only the start is compared, up to where the message describes the mark. Index 6 is level
        // 7.
        EXPECT_EQ(level.problems[0].rfind("level 7: link 1 (2-1) has ", 0), 0u) << level.problems[0];
        EXPECT_FALSE(link.buildable);
    }
}

// The mark is stricter than node numbers: 2 and 2.0 mean double, but the text "2" is refused,
// though as a node number it would count as 2. Null and an empty text are refused too; only
// leaving the element out makes a plain link.
INSTANTIATE_TEST_SUITE_P(Reader, LinkMark,
                         testing::Values(MarkCase{"None", "", LinkKind::Plain}, MarkCase{"Arrow", R"(">")", LinkKind::OneWay},
                                         MarkCase{"Two", "2", LinkKind::Double}, MarkCase{"TwoPointZero", "2.0", LinkKind::Double},
                                         MarkCase{"TwoAsText", R"("2")", std::nullopt},
                                         MarkCase{"Backwards", R"("<")", std::nullopt},
                                         MarkCase{"Three", "3", std::nullopt}, MarkCase{"One", "1", std::nullopt},
                                         MarkCase{"Null", "null", std::nullopt},
                                         MarkCase{"EmptyText", R"("")", std::nullopt},
                                         MarkCase{"Array", R"([">"])", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkMarks, TheIssueExamplesReadAsWritten) {
    const LevelData oneWay = readLevelLine(R"([[[1,0,0],[2,200,0],[3,400,0]],[[1,2,">"],[2,3]],[1,2,3]])", 0);
    ASSERT_EQ(oneWay.links.size(), 2u);
    EXPECT_EQ(oneWay.links[0].kind, LinkKind::OneWay);
    EXPECT_EQ(oneWay.links[1].kind, LinkKind::Plain);
    // One marked link is enough, even with a plain one beside it.
    EXPECT_TRUE(oneWay.hasMarkedLinks());
    const LevelData twice = readLevelLine(R"([[[1,0,0],[2,200,0]],[[1,2,2]],[1,2,1]])", 0);
    ASSERT_EQ(twice.links.size(), 1u);
    EXPECT_EQ(twice.links[0].kind, LinkKind::Double);
    // The path 1, 2, 1 crosses the same link there and back, so it has three steps for two nodes.
    EXPECT_EQ(twice.answer.size(), 3u) << "the answer path counts a double link twice";
    EXPECT_FALSE(readLevelLine(R"([[[1,0,0],[2,200,0]],[[1,2]],[1,2]])", 0).hasMarkedLinks());
}
