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
