// A window wider than 9:16: the bars beside the view show nothing, so nothing there takes a press, not even a
// control or collider that reaches into them (the next page of level buttons waits there).
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Physics.h"
#include "engine/UI.h"

using namespace engine;

namespace {

struct PressCounter : ComponentOf<PressCounter> {
    int downs = 0;
    void onPointerDown() override { ++downs; }
};

// 2160 x 1280: the view is the middle third, screen x 720..1440, one canvas pixel a screen pixel, 100 screen
// pixels a world unit.
struct WideWindow {
    Headless h;
    int clicks = 0, presses = 0;
    WideWindow() {
        h.e().setScreenSize(2160, 1280);
        GameObject& cam = h.e().create("gameCam");
        cam.setLocalPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 6.4f;
    }
    void button(Vec2 at, Vec2 size) {
        GameObject& canvas = h.e().create("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& btn = h.e().create("level", &canvas);
        btn.setLocalPosition({at.x, at.y, 0});
        btn.addComponent<Image>().size = size;
        btn.addComponent<Button>().onClick = [this](GameObject&) { ++clicks; };
    }
    void collider(Vec2 at, Vec2 size) {
        GameObject& o = h.e().create("drawArea");
        o.setLocalPosition({at.x, at.y, 0});
        o.addComponent<BoxCollider>().size = size;
        o.addComponent<PressCounter>();
    }
    int taken() {
        const GameObject* area = h.e().find("drawArea");
        return clicks + (area ? area->getComponent<PressCounter>()->downs : 0);
    }
};

struct Case {
    const char* name;
    bool control;   // a canvas button; else a world collider
    Vec2 at, size;  // canvas pixels for a control, world units for a collider
    Vec2 press;     // screen pixels
    bool taken;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ViewPresses : public ::testing::TestWithParam<Case> {};

TEST_P(ViewPresses, OnlyPressesInsideTheViewReachAnything) {
    const Case& c = GetParam();
    WideWindow w;
    if (c.control) w.button(c.at, c.size);
    else w.collider(c.at, c.size);
    w.h.tap(c.press);
    EXPECT_EQ(w.taken(), c.taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, ViewPresses,
    ::testing::Values(
        Case{"ButtonInTheView", true, {0, 0}, {200, 100}, {1080, 640}, true},
        Case{"ButtonOfTheNextPageInTheRightBar", true, {720, 0}, {200, 100}, {1800, 640}, false},
        Case{"ButtonOfThePreviousPageInTheLeftBar", true, {-720, 0}, {200, 100}, {360, 640}, false},
        Case{"WideButtonPressedInsideTheView", true, {0, 0}, {2000, 100}, {1430, 640}, true},
        Case{"WideButtonPressedInTheBar", true, {0, 0}, {2000, 100}, {1450, 640}, false},
        Case{"ColliderInTheView", false, {0, 0}, {1, 1}, {1080, 640}, true},
        Case{"ColliderBesideTheView", false, {7.2f, 0}, {1, 1}, {1800, 640}, false},
        Case{"WideColliderPressedInTheBar", false, {0, 0}, {20, 1}, {700, 640}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
