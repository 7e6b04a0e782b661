// The stroke rules press by press, and the drag line's band.
#include "BoardFixture.h"
#include "engine/Log.h"

namespace {
// A path 1-2-3 plus a link 3-4 and a node 5 joined to nothing nearby: 1-2, 2-3, 3-4, 4-5.
const char* kPath = R"([[[1,0,0],[2,100,0],[3,200,0],[4,200,100],[5,0,100]],[[1,2],[2,3],[3,4],[4,5]],[1,2,3,4,5]])";
}  // namespace

TEST_F(BoardFixture, PressTableRowByRow) {
    open({kPath});
    press(1);  // no current node: node 1 visited and current
    settle();
    EXPECT_EQ(nodeColour(1), kLit);
    EXPECT_EQ(data().nLink, 4);
    press(1);  // the current node again: nothing
    EXPECT_EQ(data().nLink, 4);
    press(3);  // not joined to 1
    EXPECT_TRUE(data().FailLink);
    settle();
    EXPECT_EQ(nodeColour(3), nodeColour(4));  // untouched
    press(2);  // joined by a fresh link
    settle();
    EXPECT_FALSE(data().FailLink);
    EXPECT_EQ(linkColour(1, 2), kLit);
    EXPECT_EQ(nodeColour(2), kGreen);
    EXPECT_EQ(nodeColour(1), kLit);
    EXPECT_EQ(data().nLink, 3);
    press(1);  // back along the lit link: red, the attempt fails
    settle();
    EXPECT_EQ(linkColour(1, 2), kRed);
    EXPECT_TRUE(data().isfail);
    EXPECT_TRUE(data().FailLink);
    data().FailLink = false;
    press(3);  // ignored while failed
    EXPECT_EQ(linkState(2, 3), 0);
    EXPECT_FALSE(data().FailLink);
}

TEST_F(BoardFixture, LockedBoardIgnoresEveryPress) {
    open({kPath});
    press(1);
    data().isLock = true;
    press(5);
    EXPECT_FALSE(data().FailLink);  // not even FailLink moves
    press(2);
    EXPECT_EQ(linkState(1, 2), 0);
}

TEST_F(BoardFixture, WinIsCalledOnceAndALitLinkStillFailsAfterIt) {
    open({kPath});
    engine::LogCapture log;
    for (int n : {1, 2, 3, 4, 5}) press(n);
    EXPECT_EQ(data().nLink, 0);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "win"), 1);
    press(4);  // back over the lit link 4-5
    EXPECT_EQ(linkState(4, 5), 2);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "win"), 1);
}

TEST_F(BoardFixture, RevisitingANodeOverAFreshLinkTurnsItGreenAgain) {
    // A triangle with a tail: 1-2, 2-3, 3-1, 1-4.
    open({R"([[[1,0,0],[2,100,0],[3,50,100],[4,-100,0]],[[1,2],[2,3],[3,1],[1,4]],[1,2,3,1,4]])"});
    for (int n : {1, 2, 3, 1}) press(n);
    settle();
    EXPECT_EQ(nodeColour(1), kGreen);
    EXPECT_EQ(nodeColour(3), kLit);
    EXPECT_EQ(data().nLink, 1);
}

class DragLine : public BoardFixture {
protected:
    engine::GameObject& band() { return *e().find("fakeline"); }
    DragDraw& drag() { return *e().find("drawArea")->getComponent<DragDraw>(); }
    void down(engine::Vec2 p) { post(engine::PointerPhase::Down, p); }
    void move(engine::Vec2 p) { post(engine::PointerPhase::Move, p); }
    void up(engine::Vec2 p) { post(engine::PointerPhase::Up, p); }
    void post(engine::PointerPhase ph, engine::Vec2 p) {
        e().post(engine::InputEvent::pointer(ph, p.x, p.y));
        h().frames(1);
    }
};

TEST_F(DragLine, BandFollowsAcceptedNodesAndHidesOnRelease) {
    open({kPath});
    down(screenOf(1));  // the press lands on the drawing area, and the drag presses node 1
    EXPECT_TRUE(drag().startDraw);
    EXPECT_TRUE(drag().picked);
    EXPECT_NEAR(band().position().x, node(1)->position().x, 1e-4);
    EXPECT_NEAR(band().localScale().x, 0, 1e-4);  // the pointer is on the band's node: length 0
    move(screenOf(2));
    EXPECT_EQ(linkState(1, 2), 1);
    EXPECT_NEAR(band().position().x, node(2)->position().x, 1e-4);
    const engine::Vec2 past = screenOf(2) + engine::Vec2{0, 83.333f};  // one unit below node 2 (screen y grows downwards)
    move(past);
    EXPECT_NEAR(band().localScale().x * drag().oriSize, 1.0f, 1e-3);
    EXPECT_NEAR(band().rotation(), -90.0f, 1e-2);
    move(screenOf(5));  // not joined to 2: nothing lights, the band stays at 2
    EXPECT_NEAR(band().position().x, node(2)->position().x, 1e-4);
    up(screenOf(5));
    EXPECT_FALSE(drag().startDraw);
    EXPECT_EQ(band().position().x, -999999.0f);
}

TEST_F(DragLine, GoingBackOverALitLinkEndsTheDrag) {
    open({kPath});
    down(screenOf(1));
    move(screenOf(2));
    move(screenOf(1));
    EXPECT_EQ(linkState(1, 2), 2);
    h().frames(1);
    EXPECT_FALSE(drag().startDraw);
    EXPECT_EQ(band().position().x, -999999.0f);
}

TEST_F(DragLine, LastLinkWinsAndTheNextFrameEndsTheDrag) {
    open({R"([[[1,0,0],[2,100,0]],[[1,2]],[1,2]])"});
    down(screenOf(1));
    move(screenOf(2));
    EXPECT_EQ(data().nLink, 0);
    EXPECT_TRUE(data().isWin) << "the win routine marks the level won";
    h().frames(1);
    EXPECT_FALSE(drag().startDraw);
    EXPECT_EQ(band().position().x, -999999.0f);
}

TEST_F(DragLine, AFlickFromANodeStartsOnThatNode) {
    // A fast finger is pressed on node 1 and already well on its way to node 2 within the same frame.
    open({kPath});
    const engine::Vec2 from = screenOf(1), to = screenOf(2);
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, from.x, from.y));
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, (from.x + to.x) / 2, from.y));
    h().frames(1);
    EXPECT_TRUE(drag().startDraw) << "the stroke starts on the node it touched";
    move(to);
    EXPECT_EQ(linkState(1, 2), 1);
}

TEST_F(DragLine, QuickTapsOnTwoNodesLightTheirLink) {
    // A fast click puts its press and release into one frame; the drawing area still sees the press.
    open({kPath});
    for (int n : {1, 2}) {
        const engine::Vec2 p = screenOf(n);
        e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, p.x, p.y));
        e().post(engine::InputEvent::pointer(engine::PointerPhase::Up, p.x, p.y));
        h().frames(2);
    }
    EXPECT_EQ(linkState(1, 2), 1);
    EXPECT_FALSE(drag().startDraw);
}

// The rules of every kind of link on one board: a square 1-2-3-4 with a plain link 1-2, a one-way link 2 to 3, a
// double link 3-4 and a plain link 4-1. The stroke must run 3-4 twice, so it starts or ends on 3 or 4.
namespace {

const char* kKinds = R"([[[1,0,0],[2,200,0],[3,200,200],[4,0,200]],[[1,2],[2,3,">"],[3,4,2],[4,1]],[4,3,4,1,2,3]])";

struct PressCase {
    const char* name;
    std::vector<int> presses;
    int nLink;        // after the presses; the answer path asks for 5
    bool failed;      // isfail
    bool failLink;    // FailLink after the last press
    int wins;         // "win" lines logged
    int plain12, oneWay23, double34;  // link states
    int strands34;    // passes made over the double link
};

class LinkRules : public BoardFixture, public ::testing::WithParamInterface<PressCase> {};

}  // namespace

TEST_P(LinkRules, PressesGiveTheirOutcome) {
    const PressCase& c = GetParam();
    open({kKinds});
    ASSERT_EQ(data().nLink, 5) << "a double link counts twice";
    engine::LogCapture log;
    for (int n : c.presses) press(n);
    EXPECT_EQ(data().nLink, c.nLink);
    EXPECT_EQ(data().isfail, c.failed);
    EXPECT_EQ(data().FailLink, c.failLink);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "win"), c.wins);
    EXPECT_EQ(linkState(1, 2), c.plain12);
    EXPECT_EQ(linkState(2, 3), c.oneWay23);
    EXPECT_EQ(linkState(3, 4), c.double34);
    EXPECT_EQ(link(3, 4)->getComponentInChildren<PulsorLink>()->strandsLit, c.strands34);
}

INSTANTIATE_TEST_SUITE_P(
    Board, LinkRules,
    ::testing::Values(
        PressCase{"TheAnswerWins", {4, 3, 4, 1, 2, 3}, 0, false, false, 1, 1, 1, 1, 2},
        PressCase{"DoubleTravelledTheSameWayTwiceWins", {3, 4, 1, 2, 3, 4}, 0, false, false, 1, 1, 1, 1, 2},
        PressCase{"OneWayWithItsArrow", {1, 2, 3}, 3, false, false, 0, 1, 1, 0, 0},
        PressCase{"OneWayAgainstItsArrowFails", {3, 2}, 5, true, true, 0, 0, 2, 0, 0},
        PressCase{"AFailedOneWayIgnoresLaterPresses", {3, 2, 1}, 5, true, true, 0, 0, 2, 0, 0},
        PressCase{"DoubleFirstPassLightsOneStrand", {3, 4}, 4, false, false, 0, 0, 0, 0, 1},
        PressCase{"DoubleSecondPassLightsTheOther", {3, 4, 3}, 3, false, false, 0, 0, 0, 1, 2},
        PressCase{"DoubleThirdPassFails", {3, 4, 3, 4}, 3, true, true, 0, 0, 0, 2, 2},
        PressCase{"PlainSecondTravelFails", {1, 2, 1}, 4, true, true, 0, 2, 0, 0, 0},
        PressCase{"NotJoinedOnlySetsFailLink", {1, 3}, 5, false, true, 0, 0, 0, 0, 0},
        PressCase{"ADoublePassAfterTheWinStillFails", {3, 4, 1, 2, 3, 4, 3}, 0, true, true, 1, 1, 1, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFixture, LinkKindsAreDrawnAndTintedStrandByStrand) {
    open({kKinds});
    EXPECT_EQ(link(1, 2)->child(kSecondStrand), nullptr);
    int arrows = 0;
    for (const auto& child : link(2, 3)->children()) arrows += child->name() == "arrow" ? 1 : 0;
    EXPECT_EQ(arrows, 4) << "a link 3 units long carries two arrowheads of two strokes";
    engine::GameObject* second = link(3, 4)->child(kSecondStrand);
    ASSERT_NE(second, nullptr);
    auto strandColour = [&] { return second->getComponent<engine::SpriteRenderer>()->color; };
    const engine::Color idle = strandColour();
    // The strands lie side by side, a gap between them, along the same line.
    const engine::Vec3 first = link(3, 4)->child("mc")->position();
    EXPECT_NEAR(first.x, second->position().x, 1e-4);
    EXPECT_GT(std::abs(first.y - second->position().y), 0.15f);
    press(3);
    press(4);
    settle();
    EXPECT_EQ(linkColour(3, 4), kLit);
    EXPECT_EQ(strandColour(), idle) << "the second strand waits for the second pass";
    press(3);
    settle();
    EXPECT_EQ(strandColour(), kLit);
    press(4);
    settle();
    EXPECT_EQ(linkColour(3, 4), kRed);
    EXPECT_EQ(strandColour(), kRed);
}
