// The screen fade every menu and the play screen share: open behind black, close into the next scene, and a
// closing fade asked while the mask is shown is dropped.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"

namespace {

// A controller as the screens write theirs: each fade operation a line.
class Fading : public engine::ComponentOf<Fading> {
public:
    // The tests call only fadeOut and fadeIn; they watch the mask's alpha and the load count for
    // what follows.
    engine::ScreenFade fade;
    void fadeOut() { fade.open(*this); }
    void fadeIn(const std::string& s) { fade.close(*this, s); }
    void OnUpdateTween(float v) { fade.setAlpha(v); }
    void fadeOutOver() { fade.hide(); }
    void fadeInOver(const std::string& s) { engine().loadScene(s); }
};

class ScreenFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.e().registerScene("Screen", [this](engine::Engine& e) {
            engine::GameObject& canvas = e.create("Canvas");
            canvas.addComponent<engine::Canvas>();
            engine::GameObject& m = e.create("mask", &canvas);
            m.addComponent<engine::Image>().size = {720, 1280};
            // The mask starts inactive, so a test that finds it active knows the fade switched it
            // on.
            m.setActive(false);
            controller = engine::Ref<Fading>(&e.create("panel").addComponent<Fading>());
            // Runs on each build of the scene, so loading "Screen" again replaces a controller
            // that was destroyed.
            controller->fade.mask = engine::Ref<engine::Image>(m.getComponent<engine::Image>());
        });
        h.e().registerScene("Next", [this](engine::Engine&) { ++loads; });
        h.load("Screen");
    }
    engine::Image& mask() { return *controller->fade.mask; }
    // Declared before controller, so the reference is destroyed first, while the engine still
    // exists.
    Headless h;
    engine::Ref<Fading> controller;
    int loads = 0;
};

}  // namespace

TEST_F(ScreenFadeTest, OpensOpaqueAndUncoversTheControlsAfterASecond) {
    controller->fadeOut();
    EXPECT_TRUE(mask().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(mask().color.a, 1);
    // Half of the fade: 60 frames make its second.
    h.frames(30);
    EXPECT_GT(mask().color.a, 0);
    EXPECT_LT(mask().color.a, 0.1f);  // ease-out: most of the way after half the time
    h.frames(30);
    EXPECT_FALSE(mask().gameObject().activeSelf());
}

TEST_F(ScreenFadeTest, ClosingDuringTheOpeningFadeIsDropped) {
    controller->fadeOut();
    h.frames(10);
    controller->fadeIn("Next");
    // Longer than the rest of the opening and a whole closing fade together, so a close that was
    // merely postponed would show up as a load.
    h.frames(120);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(mask().gameObject().activeSelf());
}

TEST_F(ScreenFadeTest, SecondClosingFadeIsDroppedAndOneLoadFollows) {
    controller->fadeIn("Next");
    EXPECT_FLOAT_EQ(mask().color.a, 0);
    h.frames(30);
    const float halfway = mask().color.a;
    controller->fadeIn("Next");
    h.frames(1);
    EXPECT_GE(mask().color.a, halfway);  // the running fade was not restarted from clear
    // 30 + 1 + 28 = 59 frames, just short of the end; two more pass it. A fade restarted at frame
    // 30 would not load until about frame 90.
    h.frames(28);
    EXPECT_EQ(loads, 0);
    h.frames(2);
    EXPECT_EQ(loads, 1);
    h.frames(120);
    EXPECT_EQ(loads, 1);
}

TEST_F(ScreenFadeTest, TimeScaleZeroHoldsTheFadeUnlessTheScreenIgnoresIt) {
    h.e().time().setTimeScale(0);
    controller->fadeOut();
    h.frames(120);
    EXPECT_FLOAT_EQ(mask().color.a, 1);
    // Time scale stays 0, so the flag is what lets the mask go within 61 frames.
    controller->fade.ignoreTimeScale = true;
    controller->fadeOut();
    h.frames(61);
    EXPECT_FALSE(mask().gameObject().activeSelf());
}

TEST_F(ScreenFadeTest, EndsWithItsControllerAndAScreenWithoutMaskStillMovesOn) {
    controller->fadeIn("Next");
    h.frames(10);
    // The closing fade is 10 frames in and belongs to this controller, so its load must never
    // come.
    h.e().destroyImmediate(controller->gameObject());
    h.frames(120);
    EXPECT_EQ(loads, 0);

    h.load("Screen");
    // With no mask there is nothing to wait for: the close is accepted straight after the open,
    // and the load comes within one frame instead of sixty.
    controller->fade.mask = nullptr;
    controller->fadeOut();
    controller->fadeIn("Next");
    h.frames(1);
    EXPECT_EQ(loads, 1);
}
