// A level line becomes a centred board: node and link names, placement, length, rotation, retries.
#include <cmath>

#include "BoardFixture.h"
#include "engine/Log.h"

using engine::Vec3;

namespace {
// A level line is one JSON array of three: node entries of id, x and y, link entries of two node
// ids, and the answer as a list of node ids. A distance of 100 here becomes 1.5 world units on the
// board.
const char* kTwoNodes = R"([[[1,0,0],[2,100,0]],[[1,2]],[1,2]])";
const char* kTwoNodesAsTexts = R"([[["1","0","0"],["2","100","0"]],[["1","2"]],["1","2"]])";
}  // namespace

class BoardBuilder : public BoardFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoardBuilder, TwoNodesOneLinkNumbersOrTexts) {
    open({GetParam()});
    ASSERT_NE(node(1), nullptr);
    ASSERT_NE(node(2), nullptr);
    EXPECT_NEAR(Vec3::distance(node(1)->position(), node(2)->position()), 1.5f, 1e-5);
    ASSERT_NE(link(1, 2), nullptr);
    EXPECT_EQ(data().nLink, 1);
    engine::GameObject* mc = link(1, 2)->child("mc");
    const auto b = mc->getComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(b.extents.x * 2, 1.5f, 1e-4);  // the line is as long as the nodes are apart
    EXPECT_NEAR(mc->localRotation(), 180.0f, 1e-4);  // atan2(0, -1.5)
    const Vec3 mid = (node(1)->position() + node(2)->position()) / 2;
    EXPECT_NEAR(link(1, 2)->position().x, mid.x, 1e-5);
    // The list counts links along with nodes: 2 nodes and 1 link make 3.
    EXPECT_EQ(main().nodes.size(), 3u);
    EXPECT_EQ(data().main.get(), &main());
}

INSTANTIATE_TEST_SUITE_P(NumbersAndTexts, BoardBuilder, ::testing::Values(kTwoNodes, kTwoNodesAsTexts));

TEST_F(BoardFixture, LinkListedBackwardsHasTheSameNameAndTurnsTheOtherWay) {
    open({R"([[[1,0,0],[2,100,0]],[[2,1]],[2,1]])"});
    ASSERT_NE(link(1, 2), nullptr);
    // The angle is taken from the second listed end to the first. With 2 listed first that is
    // atan2(0, 1.5), so 0 where the order 1, 2 gives 180.
    EXPECT_NEAR(link(1, 2)->child("mc")->localRotation(), 0.0f, 1e-4);
}

TEST_F(BoardFixture, DrawingIsCentredOnTheBoardAndLinksComeFirst) {
    // Nodes spanning 3 x 1.5 units.
    open({R"([[[1,0,0],[2,200,0],[3,200,100]],[[1,2],[2,3]],[1,2,3]])"});
    const auto board = e().find("chessboard")->getComponent<engine::SpriteRenderer>()->bounds();
    // Nodes 1 and 3 sit at opposite corners of the drawing, (0,0) and (200,100), so the point
    // halfway between them is the drawing's centre.
    const Vec3 a = node(1)->position(), c = node(3)->position();
    EXPECT_NEAR((a.x + c.x) / 2, board.center.x, 1e-4);
    EXPECT_NEAR((a.y + c.y) / 2, board.center.y, 1e-4);
    const auto& children = e().find("container")->children();
    EXPECT_EQ(children[0]->name(), "linkLine_2_3");  // the last link created comes first
    EXPECT_EQ(children[1]->name(), "linkLine_1_2");
    EXPECT_EQ(children[2]->name(), "node_1");
}

TEST_F(BoardFixture, RetryRebuildsTheSameBoardInTheSamePlace) {
    open({R"([[[1,0,0],[2,200,0],[3,200,100]],[[1,2],[2,3]],[1,2,3]])"});
    // Copied by value, since clearGame destroys the node it is read from.
    const Vec3 before = node(3)->position();
    // The two presses light link 1-2 and leave a current node, so the retry has progress to wipe.
    press(1);
    press(2);
    engine::Ref<engine::GameObject> old(node(1));
    main().clearGame();
    EXPECT_FALSE(old);
    // currentNode is static and outlives the board, so clearGame has to drop it along with the
    // nodes.
    EXPECT_FALSE(PulsorNode::currentNode);
    main().initData();
    EXPECT_EQ(node(3)->position(), before);
    EXPECT_EQ(data().nLink, 2);
    EXPECT_EQ(linkState(1, 2), 0);
    // 3 nodes and 2 links; leftovers of the first build would push the count past 5.
    EXPECT_EQ(main().nodes.size(), 5u);
}

TEST_F(BoardFixture, NumberingFollowsEntryPositions) {
    // Entry 3 has an empty identifier and takes "node_2"; link entry 3's from of number 0 keeps 2 as from
    // and leaves node entry 3 without a number of its own too.
    open({R"([[[1,0,0],[2,100,0],["",100,100],[4,0,100],[5,50,200]],[[1,2],[2,3],[0,4],["",5]],[1,2]])"});
    // Two objects bear this name. Entry 2 lies at y 0 and entry 3 at y 100, which is 1.5 units, so
    // the height tells that the last one found is entry 3's.
    EXPECT_EQ(e().findLast("node_2")->localPosition().y, 1.5f);
    EXPECT_EQ(node(3), nullptr);
    ASSERT_NE(node(4), nullptr);
    EXPECT_NE(link(2, 4), nullptr);
    // An empty from behaves like the 0 before it: 2 is carried on, and the entry becomes link 2-5.
    EXPECT_NE(link(2, 5), nullptr);
}

struct BadLevel {
    const char* name;
    std::vector<std::string> lines;
    // Counted from 0, while the log counts from 1: level 4 is reported as "level 5".
    int level;
    const char* logPart;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }

class BadLevelData : public BoardFixture, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelData, IsLoggedWithTheLevelAndBuildsWhatItCan) {
    engine::LogCapture log;
    open(GetParam().lines, GetParam().level);
    EXPECT_TRUE(log.containsPart(GetParam().logPart)) << GetParam().name;
    EXPECT_TRUE(log.containsPart("level " + std::to_string(GetParam().level + 1))) << GetParam().name;
    h().frames(5);  // the screen goes on
    EXPECT_EQ(e().currentSceneName(), "Game");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelData,
    ::testing::Values(BadLevel{"beyond", {R"([[[1,0,0]],[],[1]])"}, 4, "no such line"},
                      BadLevel{"pastTheLastLine", {R"([[[1,0,0]],[],[1]])"}, 1, "level 2: the level file has no such line (it has 1)"},
                      BadLevel{"notJson", {"[[[1,0,0]],[[1,2]"}, 0, "level 1: the line is not JSON"},
                      BadLevel{"notArrays", {R"({"nodes":1})"}, 0, "level 1: the line is not a JSON array"},
                      BadLevel{"unknownNode", {R"([[[1,0,0],[2,100,0]],[[1,2],[2,9]],[1,2,9]])"}, 0, "9"},
                      BadLevel{"notPlain", {R"([[[1,0,0],[2,100,0]],[["1.5",2]],[1,2]])"}, 0, "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFixture, AnAnswerStepNestedTooDeepIsCutAndTheBoardStillBuilt) {
    // Balanced brackets, so this is well-formed JSON whose sole trouble is its depth; a reader
    // recursing without a limit could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    engine::LogCapture log;
    open({"[[[1,0,0],[2,100,0]],[[1,2]],[1,2," + deep + "]]"});
    EXPECT_NE(node(1), nullptr);
    EXPECT_NE(node(2), nullptr);
    EXPECT_NE(link(1, 2), nullptr);
    EXPECT_TRUE(log.containsPart("level 1: the line nests arrays deeper than"));
    EXPECT_TRUE(log.containsPart("level 1: answer step 3 is \"[["));
}

TEST_F(BoardFixture, UnknownNodeStillBuildsTheRest) {
    // The link to the unlisted node 9 stands between two good ones, so finding 2-3 shows that
    // building goes on after the bad entry.
    open({R"([[[1,0,0],[2,100,0],[3,0,100]],[[1,2],[2,9],[2,3]],[1,2,3]])"});
    EXPECT_NE(link(1, 2), nullptr);
    EXPECT_NE(link(2, 3), nullptr);
    EXPECT_EQ(e().find("linkLine_2_9"), nullptr);
}
