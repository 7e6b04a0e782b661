// Pointer input: touches from the mouse, presses to the nearest collider or the topmost control, clicks,
// rays through every collider.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Physics.h"
#include "engine/UI.h"

using namespace engine;

namespace {

// Tallies the presses and releases delivered to its object, so a test with overlapping objects can
// tell which one took the pointer.
struct PressCounter : ComponentOf<PressCounter> {
    int downs = 0, ups = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
};

// A headless engine whose camera stands at z -10 and shows 12.8 world units over the 1280-pixel
// height, so the world origin falls on pixel (360, 640), where these tests tap.
struct World {
    Headless h;
    World() {
        GameObject& cam = h.e().create("gameCam");
        cam.setLocalPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 6.4f;  // 100 px a unit on the reference canvas
    }
    GameObject& circle(const char* name, Vec3 at, float r) {
        GameObject& o = h.e().create(name);
        o.setLocalPosition(at);
        o.addComponent<CircleCollider>().radius = r;
        o.addComponent<PressCounter>();
        return o;
    }
};

}  // namespace

// Posted events take effect at the next frame, so each step here posts, runs one frame and then
// reads the state that frame left behind.
TEST(Input, MouseAlsoReportsAsTouchZero) {
    Headless h;
    h.e().post(InputEvent::pointer(PointerPhase::Down, 10, 20));
    h.frames(1);
    ASSERT_EQ(h.e().input().touchCount(), 1);
    EXPECT_EQ(h.e().input().touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(h.e().input().mouseButtonDown());
    h.frames(1);
    EXPECT_EQ(h.e().input().touch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(h.e().input().mouseButton());
    h.e().post(InputEvent::pointer(PointerPhase::Move, 30, 20));
    h.frames(1);
    EXPECT_EQ(h.e().input().touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(h.e().input().touch(0).deltaPosition, (Vec2{20, 0}));
    h.e().post(InputEvent::pointer(PointerPhase::Up, 30, 20));
    h.frames(1);
    EXPECT_EQ(h.e().input().touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(h.e().input().mouseButtonUp());
    // An ended touch is reported for one frame and is gone at the following one.
    h.frames(1);
    EXPECT_EQ(h.e().input().touchCount(), 0);
    h.e().post(InputEvent::pointer(PointerPhase::Move, 50, 50));  // hovering is no touch
    h.frames(1);
    EXPECT_EQ(h.e().input().touchCount(), 0);
    EXPECT_EQ(h.e().input().pointerPosition(), (Vec2{50, 50}));
}

TEST(Input, RayHitsEveryColliderAndThePressGoesToTheNearest) {
    World w;
    GameObject& node = w.circle("node", {0, 0, 0}, 0.5f);
    GameObject& area = w.h.e().create("drawArea");
    // At z -1 the box is 9 units from the camera and the circle at z 0 is 10, so the box is the
    // nearer of the two hits.
    area.setLocalPosition({0, 0, -1});
    area.addComponent<BoxCollider>().size = {7, 7};
    area.addComponent<PressCounter>();
    const Vec2 centre{360, 640};
    EXPECT_EQ(w.h.e().raycastAll(centre).size(), 2u);
    // The box reaches 3.5 units to each side, so this ray still meets it; that is the one hit
    // left.
    EXPECT_EQ(w.h.e().raycastAll({360 + 60, 640}).size(), 1u);  // 0.6 units off: outside the node
    w.h.tap(centre);
    EXPECT_EQ(area.getComponent<PressCounter>()->downs, 1);
    EXPECT_EQ(area.getComponent<PressCounter>()->ups, 1);
    EXPECT_EQ(node.getComponent<PressCounter>()->downs, 0);
}

TEST(Input, ReleaseGoesToWhatTookThePress) {
    World w;
    GameObject& a = w.circle("a", {0, 0, 0}, 0.5f);
    w.h.e().post(InputEvent::pointer(PointerPhase::Down, 360, 640));
    w.h.frames(1);
    // This is world (-3.5, 6.3), far from the circle of radius 0.5, so the release can reach "a"
    // only by following the press, not by what lies under the pointer.
    w.h.e().post(InputEvent::pointer(PointerPhase::Up, 10, 10));
    w.h.frames(1);
    EXPECT_EQ(a.getComponent<PressCounter>()->ups, 1);
}

TEST(Input, ControlsLieAboveTheWorldAndClickOnlyWhenReleasedOnThemselves) {
    World w;
    GameObject& node = w.circle("node", {0, 0, 0}, 0.5f);
    GameObject& canvas = w.h.e().create("Canvas");
    canvas.addComponent<Canvas>();
    // With no position set the button is centred on pixel (360, 640), covers 260 to 460 across and
    // 590 to 690 down, and so lies right over the node.
    GameObject& btn = w.h.e().create("btnRetry", &canvas);
    btn.addComponent<Image>().size = {200, 100};
    int clicks = 0;
    std::string clicked;
    btn.addComponent<Button>().onClick = [&](GameObject& o) {
        ++clicks;
        clicked = o.name();
    };
    w.h.tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked, "btnRetry");
    EXPECT_EQ(node.getComponent<PressCounter>()->downs, 0);
    w.h.e().post(InputEvent::pointer(PointerPhase::Down, 360, 640));
    w.h.frames(1);
    w.h.e().post(InputEvent::pointer(PointerPhase::Up, 600, 100));
    w.h.frames(1);
    EXPECT_EQ(clicks, 1);  // a press that ends elsewhere clicks nothing
    // A locked button does not click, but it still stops the press: the node's count is 1 at the
    // end, and that one comes from the last tap.
    btn.getComponent<Button>()->interactable = false;
    w.h.tap({360, 640});
    EXPECT_EQ(clicks, 1);
    canvas.getComponent<Canvas>()->setEnabled(false);
    w.h.tap({360, 640});
    EXPECT_EQ(node.getComponent<PressCounter>()->downs, 1);  // a disabled canvas lets presses through
}

TEST(Input, CanvasFollowsTheWindowAndTheCameraShowsTheSameView) {
    World w;
    w.h.e().setScreenSize(1080, 1920);
    const View& v = w.h.e().view();
    EXPECT_FLOAT_EQ(v.canvasScale, 1.5f);
    // From the screen centre at (540, 960), 670 canvas units up are 670 * 1.5 = 1005 pixels, which
    // gives y -45.
    EXPECT_EQ(v.canvasToScreen({0, 670}), (Vec2{540, 960 - 1005}));  // a panel at 670 sits above the top edge
    w.h.e().setScreenSize(1000, 1280);  // wider than 9:16: bars left and right
    // At height 1280 a 9:16 view is 720 wide, and the remaining 280 pixels split into two bars of
    // 140.
    EXPECT_FLOAT_EQ(w.h.e().view().viewport.x, 140);
    // Pixel (140, 0) is the top left corner of the view, not of the window: 360 pixels left of the
    // centre and 640 above it, hence -3.6 and 6.4 units.
    const Vec3 p = w.h.e().mainCamera()->screenToWorld({140, 0});
    EXPECT_NEAR(p.x, -3.6f, 1e-4);
    EXPECT_NEAR(p.y, 6.4f, 1e-4);
}

namespace {

// Holds while pressed and counts the frame steps that see it held, as the drag line's drawing area does.
struct HoldWatcher : ComponentOf<HoldWatcher> {
    bool held = false;
    int heldSteps = 0;
    void onPointerDown() override { held = true; }
    void onPointerUp() override { held = false; }
    void update() override { heldSteps += held ? 1 : 0; }
};

// Posts the press and the release with no frame between them, the case in which a press would pass
// unseen if both took effect at once.
void quickTap(Headless& h, Vec2 p) {
    h.e().post(InputEvent::pointer(PointerPhase::Down, p.x, p.y));
    h.e().post(InputEvent::pointer(PointerPhase::Up, p.x, p.y));
}

}  // namespace

TEST(QuickTap, PressedOneFrameOnAColliderAndInTheTouches) {
    World w;
    GameObject& area = w.h.e().create("drawArea");
    area.addComponent<BoxCollider>().size = {7, 7};
    HoldWatcher& watcher = area.addComponent<HoldWatcher>();
    quickTap(w.h, {360, 640});
    // The first frame delivers the press alone; the release waits for the second, so update() gets
    // to see the press.
    w.h.frames(1);
    const Input& in = w.h.e().input();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.mouseButtonDown());
    EXPECT_TRUE(watcher.held);
    w.h.frames(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouseButtonUp());
    EXPECT_FALSE(in.mouseButtonDown());
    EXPECT_FALSE(watcher.held);
    w.h.frames(1);
    EXPECT_EQ(in.touchCount(), 0);
    // Three frames ran and one step counted: the press came before the first frame's update() and
    // the release before the second's.
    EXPECT_EQ(watcher.heldSteps, 1);
}

TEST(QuickTap, ClicksAButtonAndTwoInOneFrameClickTwice) {
    World w;
    GameObject& canvas = w.h.e().create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& btn = w.h.e().create("btnStart", &canvas);
    btn.addComponent<Image>().size = {200, 100};
    int clicks = 0;
    btn.addComponent<Button>().onClick = [&](GameObject&) { ++clicks; };
    const Vec3 rest = btn.localScale();
    quickTap(w.h, {360, 640});
    w.h.frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(btn.localScale().x, rest.x);  // shown pressed for a frame
    w.h.frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(btn.localScale(), rest);
    quickTap(w.h, {360, 640});
    quickTap(w.h, {360, 640});
    // Two queued taps need four frames (down, up, down, up) and bring the count from 1 to 3.
    w.h.frames(4);
    EXPECT_EQ(clicks, 3);
}

TEST(QuickTap, HoldsOnlyThePointerThatTappedAndNeverTheBackKey) {
    Headless h;
    h.e().post(InputEvent::pointer(PointerPhase::Down, 10, 10, 0));
    h.e().post(InputEvent::pointer(PointerPhase::Down, 50, 50, 1));
    h.e().post(InputEvent::pointer(PointerPhase::Up, 10, 10, 0));
    h.e().post(InputEvent::pointer(PointerPhase::Move, 60, 50, 1));
    h.e().post(InputEvent::back());
    // Pointer 0's release waits for the second frame because its press is in this one, and pointer
    // 1's move shows up there too. The back key, though posted last, is reported at once.
    h.frames(1);
    const Input& in = h.e().input();
    EXPECT_TRUE(in.backKeyDown());
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(1).position, (Vec2{50, 50}));  // the second finger begins where it touched
    h.frames(1);
    EXPECT_FALSE(in.backKeyDown());
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(1).position, (Vec2{60, 50}));
}
