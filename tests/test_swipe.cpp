// Finger gestures on the level select: the pages follow touch 0 while it moves, and its release hands the
// level select a strength that tells a slow drag from a flick.
#include "MenuFixture.h"
#include "engine/Log.h"
#include "menus/Helper.h"
#include "menus/SwipeHandler.h"

namespace {

using engine::PointerPhase;
using engine::Vec2;

class Swipe : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        prefs().setInt(keys::levelPassed, 259);
        openSettled("LevelMenu");
    }
    SwipeHandler& handler() { return *object("swipe").getComponent<SwipeHandler>(); }
    float pageX() { return menu().groups[static_cast<size_t>(menu().page)]->position().x; }
    // Down at `from`, `steps` moves of equal size to `to`, one a frame, then up there.
    void drag(Vec2 from, Vec2 to, int steps, int touchId = -1) {
        pointer(PointerPhase::Down, from, touchId);
        for (int s = 1; s <= steps; ++s) pointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(s) / steps), touchId);
        pointer(PointerPhase::Up, to, touchId);
    }
};

struct DragCase {
    const char* label;
    float dx, dy;  // window pixels
    int steps;     // frames the finger takes
    int endPage;
};

class SwipeDrag : public Swipe, public ::testing::WithParamInterface<DragCase> {};

}  // namespace

TEST_P(SwipeDrag, TheReleaseTurnsOrKeepsThePage) {
    const DragCase& c = GetParam();
    drag({500, 400}, {500 + c.dx, 400 + c.dy}, c.steps);
    seconds(0.4f);
    EXPECT_EQ(menu().page, c.endPage);
    EXPECT_NEAR(pageX(), 0, 0.01);
}

// At 60 frames a second the pages move by two thirds of the finger: 200 px leave the page at 227 of 720,
// short of the slow-drag mark at 180, while the same 200 px in 0.2 s make a flick.
INSTANTIATE_TEST_SUITE_P(Gestures, SwipeDrag,
                         ::testing::Values(DragCase{"quickIsAFlick", -200, 0, 12, 1}, DragCase{"slowStays", -200, 0, 120, 0},
                                           DragCase{"slowAndFarTurns", -300, 0, 120, 1},
                                           DragCase{"flickRightOnTheFirstPage", 200, 0, 12, 0},
                                           DragCase{"upAndDownOnly", 0, -300, 12, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Swipe, ThePagesFollowTheFingerByTheFrameTime) {
    pointer(PointerPhase::Down, {400, 400});
    pointer(PointerPhase::Move, {370, 400});
    // 40 x 30 px x 1/60 s = 20 px to the left.
    EXPECT_NEAR(pageX(), -20, 0.01);
    EXPECT_TRUE(handler().SW);
    EXPECT_TRUE(menu().isMoving);
    EXPECT_EQ(handler().length, 0);
    // Mostly down with a little to the right: the whole step's length counts, the way follows the sideways part.
    pointer(PointerPhase::Move, {373, 440});
    EXPECT_NEAR(pageX(), -20 + 40 * std::hypot(3.0f, 40.0f) / 60, 0.01);
    pointer(PointerPhase::Move, {373, 500});  // straight down: the pages stay
    EXPECT_NEAR(pageX(), -20 + 40 * std::hypot(3.0f, 40.0f) / 60, 0.01);
    h().frames(1);  // the finger rests
    EXPECT_FALSE(handler().SW);
    pointer(PointerPhase::Up, {373, 500});
    EXPECT_TRUE(handler().isSwiping());  // the release's length stays until the next gesture
    EXPECT_FALSE(menu().isMoving);       // cleared at the end of the release's frame
}

TEST_F(Swipe, ATapPassesNoStrengthAndThePageStays) {
    h().tap({500, 400});
    EXPECT_EQ(handler().length, 0);
    EXPECT_FALSE(handler().isSwiping());
    seconds(0.4f);
    EXPECT_EQ(menu().page, 0);
}

TEST_F(Swipe, ACancelledTouchCountsAsAFlick) {
    pointer(PointerPhase::Down, {500, 400});
    for (int s = 1; s <= 6; ++s) pointer(PointerPhase::Move, {500.0f - 10 * s, 400});
    pointer(PointerPhase::Cancel, {440, 400});
    EXPECT_FALSE(handler().SW);
    seconds(0.4f);
    EXPECT_EQ(menu().page, 1);
}

TEST_F(Swipe, ASecondFingerChangesNothing) {
    pointer(PointerPhase::Down, {300, 400}, 0);
    pointer(PointerPhase::Down, {500, 400}, 1);
    for (int s = 1; s <= 12; ++s) pointer(PointerPhase::Move, {500.0f - 25 * s, 400}, 1);
    pointer(PointerPhase::Up, {200, 400}, 1);
    EXPECT_NEAR(pageX(), 0, 0.01);
    EXPECT_FALSE(menu().isMoving);
    pointer(PointerPhase::Up, {300, 400}, 0);
    seconds(0.4f);
    EXPECT_EQ(menu().page, 0);
}

TEST_F(Swipe, TheMouseHandlerDragsByTheAxisAndLocksToTheClosestPage) {
    engine::LogCapture log;
    SwipeHandler& s = handler();
    s.setEnabled(false);  // the frame step would read the same press as a touch
    engine::InputEvent axis;
    axis.kind = engine::InputEvent::Kind::MouseAxis;
    axis.dx = -3;
    e().post(engine::InputEvent::pointer(PointerPhase::Down, 500, 400));
    e().post(axis);
    h().frames(1);
    EXPECT_EQ(Helper::GetMouseAxis(MouseAxis::x), -3);
    EXPECT_EQ(Helper::GetMouseAxis(static_cast<MouseAxis>(7)), 0);
    s.HandleMouseSwipe();
    EXPECT_NEAR(pageX(), -30, 0.01);
    EXPECT_TRUE(LevelMenu::islock);
    h().frames(30);
    e().post(engine::InputEvent::pointer(PointerPhase::Up, 470, 400));
    h().frames(1);
    s.HandleMouseSwipe();  // 30 px in half a second: no flick, so the release is handed on as one
    EXPECT_GT(s.length, 0);  // ended left of the start: positive for the mouse
    EXPECT_TRUE(log.contains("stop"));
    EXPECT_FALSE(LevelMenu::islock);
    seconds(0.4f);
    EXPECT_EQ(menu().page, 1);
    EXPECT_NEAR(pageX(), 0, 0.01);

    e().post(engine::InputEvent::pointer(PointerPhase::Down, 500, 400));
    h().frames(1);
    s.HandleMouseSwipe();
    e().post(engine::InputEvent::pointer(PointerPhase::Up, 100, 400));
    h().frames(1);
    s.HandleMouseSwipe();  // 400 px in one frame: past the flick mark, only written to the log
    EXPECT_TRUE(log.contains("aaaa"));
    s.flickType = SwipeHandler::FlickType::MoveOne;
    e().post(engine::InputEvent::pointer(PointerPhase::Down, 100, 400));
    h().frames(1);
    s.HandleMouseSwipe();
    e().post(engine::InputEvent::pointer(PointerPhase::Up, 500, 400));
    h().frames(1);
    s.HandleMouseSwipe();
    EXPECT_TRUE(log.contains("lll"));
}
