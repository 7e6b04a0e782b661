// Routines and tweens: game time, the time scale, endpoints, completion, and ending with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "Headless.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Test component whose two endless routines write to its own counters through `this`, so a routine
// may only be resumed while its component exists. The tween tests below use it just as an owner
// and start neither routine.
struct Ticker : ComponentOf<Ticker> {
    int ticks = 0;
    int frames = 0;
    // The wait comes before the count, so the first tick falls a full second after the start: none
    // after 59 frames, one at the 60th.
    Routine everySecond() {
        for (;;) {
            co_await waitSeconds(1);
            ++ticks;
        }
    }
    Routine everyFrame() {
        for (;;) {
            co_await waitFrame();
            ++frames;
        }
    }
};

}  // namespace

TEST(Routines, SecondsFollowGameTimeAndStandStillAtTimeScaleZero) {
    Headless h;
    Ticker& t = h.e().create("t").addComponent<Ticker>();
    t.startRoutine(t.everySecond(), "tick");
    h.frames(59);
    EXPECT_EQ(t.ticks, 0);
    h.frames(1);
    EXPECT_EQ(t.ticks, 1);
    h.e().time().setTimeScale(0);
    // Ten seconds' worth of frames at scale zero must add nothing to the wait already begun. That
    // wait started at the tick just seen, so it still needs all 60 frames once the scale is back
    // at 1.
    h.frames(600);
    EXPECT_EQ(t.ticks, 1);
    h.e().time().setTimeScale(1);
    h.frames(60);
    EXPECT_EQ(t.ticks, 2);
}

TEST(Routines, StopByNameAndWithTheOwner) {
    Headless h;
    GameObject& o = h.e().create("t");
    Ticker& t = o.addComponent<Ticker>();
    t.startRoutine(t.everyFrame(), "frames");
    t.startRoutine(t.everySecond(), "tick");
    h.frames(3);
    EXPECT_EQ(t.frames, 3);
    t.stopRoutine("frames");
    // Brings the total to 63 frames: the stopped routine stays at 3, while the other, on the same
    // component, passes its one-second mark at frame 60 and ticks once.
    h.frames(60);
    EXPECT_EQ(t.frames, 3);
    EXPECT_EQ(t.ticks, 1);
    // From here `o` and `t` refer to destroyed objects, so no counter can be read. The next ticks
    // would have fallen at frames 120 and 180 of the test, both within the 120 frames that follow.
    h.e().destroyImmediate(o);
    h.frames(120);  // resuming a routine of a destroyed component would touch freed memory
}

// One point on a curve: `ease(curve, t)` should give `v`. The name also becomes the end of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct EaseCase {
    const char* name;
    Ease curve;
    float t, v;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class Easing : public ::testing::TestWithParam<EaseCase> {};

// The tolerance absorbs float rounding in the expected values, such as 1 - 2^-5 = 0.96875 for the
// exponential at 0.5, or 2 * 0.25^2 = 0.125 for the quadratic at a quarter.
TEST_P(Easing, CurveValue) { EXPECT_NEAR(ease(GetParam().curve, GetParam().t), GetParam().v, 1e-5); }

// Every curve starts at 0 and ends at 1 (clamped outside); between, its own shape: ease-out exponential
// half way at a tenth, in-out quadratic slow at both ends, out-back past the end before it settles.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{"LinearStart", Ease::Linear, 0, 0}, EaseCase{"LinearThird", Ease::Linear, 0.3f, 0.3f},
                      EaseCase{"LinearEnd", Ease::Linear, 1, 1},
                      EaseCase{"OutExpoStart", Ease::OutExpo, 0, 0}, EaseCase{"OutExpoTenth", Ease::OutExpo, 0.1f, 0.5f},
                      EaseCase{"OutExpoHalf", Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{"OutExpoEnd", Ease::OutExpo, 1, 1},
                      EaseCase{"InOutQuadQuarter", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"InOutQuadHalf", Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{"InOutQuadThreeQuarters", Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{"InOutQuadEnd", Ease::InOutQuad, 1, 1},
                      EaseCase{"OutBackStart", Ease::OutBack, 0, 0},
                      EaseCase{"OutBackOvershoots", Ease::OutBack, 0.6f, 1.0993517f},
                      EaseCase{"OutBackEnd", Ease::OutBack, 1, 1},
                      EaseCase{"ClampedBefore", Ease::OutBack, -0.5f, 0}, EaseCase{"ClampedAfter", Ease::InOutQuad, 1.5f, 1}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(Tweens, ReachTheEndExactlyThenCompleteOnce) {
    Headless h;
    GameObject& o = h.e().create("mask");
    std::vector<float> values;
    int completed = 0;
    h.e().tweens().value(o, 1, 0, 1).onUpdate([&](float v) { values.push_back(v); }).onComplete([&] {
        ++completed;
        // Compared exactly, not nearly: the last update must deliver the end value itself, and
        // must come before completion.
        EXPECT_EQ(values.back(), 0.0f);
    });
    h.frames(59);
    EXPECT_EQ(completed, 0);
    // The tween ends on the first of these frames, its 60th; the other four would show a second
    // completion or a 61st update.
    h.frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(values.size(), 60u);
    EXPECT_GT(values.front(), 0.8f);  // ease-out: most of the way in the first steps... of the inverse
    EXPECT_LT(values.front(), 1.0f);
}

TEST(Tweens, IgnoringTheTimeScaleRunsWhileTimeStands) {
    Headless h;
    GameObject& o = h.e().create("o");
    // -1 lies outside both tweens' range, so `a` ending at 0 proves that the scaled tween was
    // still updated, with its start value, while time stood still.
    float a = -1, b = -1;
    h.e().time().setTimeScale(0);
    h.e().tweens().value(o, 0, 1, 0.5f).onUpdate([&](float v) { a = v; });
    h.e().tweens().value(o, 0, 1, 0.5f).ignoreTimeScale().onUpdate([&](float v) { b = v; });
    // The half-second tween needs 30 frames; 40 leave a margin.
    h.frames(40);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST(Tweens, EndSilentlyWithTheirTargetAndRunSideBySide) {
    Headless h;
    GameObject& o = h.e().create("node");
    GameObject& other = h.e().create("panel");
    // `completed` is shared by the first colour tween and the panel's slide, so a completion from
    // the destroyed node would make it 2.
    int aSteps = 0, bSteps = 0, completed = 0;
    h.e().tweens().color(o, {1, 1, 1, 1}, {0, 1, 0, 1}, 0.3f).onUpdateColor([&](Color) { ++aSteps; }).onComplete([&] { ++completed; });
    h.e().tweens().color(o, {1, 1, 1, 1}, {1, 0, 0, 1}, 0.3f).onUpdateColor([&](Color) { ++bSteps; });
    h.e().tweens().moveLocal(other, Axis::Y, 670, 1).onComplete([&] { ++completed; });
    h.frames(3);
    EXPECT_EQ(aSteps, 3);
    EXPECT_EQ(bSteps, 3);
    h.e().destroyImmediate(o);
    // Long enough for both the 18-frame colour tweens and the 60-frame slide to have finished.
    h.frames(70);
    EXPECT_EQ(aSteps, 3);
    EXPECT_EQ(completed, 1);  // only the panel's slide finished
    EXPECT_EQ(other.localPosition().y, 670.0f);
}

namespace {

// A tween on a mask object, owned by a controller on another object, and what happens to that owner.
struct OwnedTween {
    struct Case {
        const char* name;
        // A plain function pointer, so the case lambdas can't capture anything; whatever they end
        // reaches them as an argument.
        void (*end)(Engine&, GameObject& screen, Ticker& owner, GameObject& mask);
    };
};

class TweenOwner : public ::testing::TestWithParam<OwnedTween::Case> {};

TEST_P(TweenOwner, EndsSilentlyWhenItsOwnerGoes) {
    Headless h;
    GameObject& screen = h.e().create("screen");
    GameObject& controller = h.e().create("controller", &screen);
    Ticker& owner = controller.addComponent<Ticker>();
    GameObject& mask = h.e().create("mask");
    h.e().markPersistent(mask);  // the target outlives the owner unless the case destroys it
    int steps = 0, completed = 0;
    TweenHandle handle = h.e().tweens().value(mask, 0, 1, 1).ownedBy(owner).onUpdate([&](float) { ++steps; }).onComplete([&] {
        ++completed;
    }).handle();
    h.frames(3);
    ASSERT_EQ(steps, 3);
    EXPECT_TRUE(handle.running());
    // Depending on the case, `screen`, `controller`, `owner` or `mask` may be gone after this or
    // the next frame, so the checks below use only the counters, the handle and the engine.
    GetParam().end(h.e(), screen, owner, mask);
    h.frames(1);  // a deferred destroy or scene switch happens at the end of this frame
    const int stepsAtEnd = steps;
    // An immediate end leaves 3 steps; one put off to the end of the frame may let a fourth
    // through.
    EXPECT_LE(stepsAtEnd, 4);
    // The tween had at most 57 frames to go, so a survivor would have both stepped and completed
    // by now.
    h.frames(70);
    EXPECT_EQ(steps, stepsAtEnd);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(h.e().tweens().running(), 0u);
}

// The owner sits on a child of `screen`, so destroying the parent tests that the end reaches down
// the hierarchy. In the target's case the owner stays alive instead.
INSTANTIATE_TEST_SUITE_P(
    Owners, TweenOwner,
    ::testing::Values(
        OwnedTween::Case{"ComponentRemoved", [](Engine&, GameObject&, Ticker& c, GameObject&) { c.gameObject().removeComponent(c); }},
        OwnedTween::Case{"ObjectDestroyedNow", [](Engine& e, GameObject&, Ticker& c, GameObject&) { e.destroyImmediate(c.gameObject()); }},
        OwnedTween::Case{"ParentDestroyedAtFrameEnd", [](Engine& e, GameObject& screen, Ticker&, GameObject&) { e.destroy(screen); }},
        OwnedTween::Case{"TargetDestroyed", [](Engine& e, GameObject&, Ticker&, GameObject& mask) { e.destroyImmediate(mask); }},
        OwnedTween::Case{"SceneReplaced", [](Engine& e, GameObject&, Ticker&, GameObject&) {
            e.registerScene("Next", [](Engine&) {});
            e.loadScene("Next");
        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tweens, OwnedTweenWithALiveOwnerCompletesWithItsArgument) {
    Headless h;
    GameObject& screen = h.e().create("screen");
    Ticker& owner = screen.addComponent<Ticker>();
    GameObject& mask = h.e().create("mask");
    std::vector<std::string> loaded;
    // The argument given after the callback is handed to it on completion, here as the scene's
    // name.
    TweenHandle handle = h.e().tweens().value(mask, 0, 1, 1).ownedBy(owner).onComplete(
        [&](const std::string& scene) { loaded.push_back(scene); }, "LevelMenu").handle();
    h.frames(59);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(handle.running());
    h.frames(5);
    EXPECT_EQ(loaded, std::vector<std::string>{"LevelMenu"});
    EXPECT_FALSE(handle.running());
    handle.cancel();  // the tween is gone: nothing to do, nothing to touch
}

TEST(Tweens, AHandleCancelsItsTweenOnlyAndOutlivesIt) {
    Headless h;
    GameObject& panel = h.e().create("panel");
    int slideSteps = 0, fadeSteps = 0, completed = 0;
    TweenHandle slide = h.e().tweens().moveLocal(panel, Axis::Y, 670, 1).onUpdate([&](float) { ++slideSteps; }).onComplete([&] {
        ++completed;
    }).handle();
    h.e().tweens().value(panel, 0, 1, 1).onUpdate([&](float) { ++fadeSteps; });
    h.frames(10);
    // Cancelling must leave the panel where the tenth step put it, neither snapped to 670 nor sent
    // back.
    const float stoppedAt = panel.localPosition().y;
    slide.cancel();
    EXPECT_FALSE(slide.running());
    h.frames(60);
    EXPECT_EQ(slideSteps, 10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(panel.localPosition().y, stoppedAt);
    EXPECT_EQ(fadeSteps, 60);  // the other tween on the same target ran to its end
    // Cancelling twice, or through a handle that never had a tween, must do nothing.
    slide.cancel();
    EXPECT_FALSE(TweenHandle().running());
    TweenHandle().cancel();
}

TEST(Tweens, CancelledFromItsOwnStepItNeverCompletes) {
    Headless h;
    GameObject& mask = h.e().create("mask");
    int steps = 0, completed = 0;
    // Declared ahead of the tween because the update lambda captures it by reference; it is
    // assigned once the chain returns, before the first frame runs.
    TweenHandle self;
    self = h.e().tweens().value(mask, 0, 1, 0.05f).onUpdate([&](float v) {
        ++steps;
        // 0.05 s is three frames, so `v` reaches 1 on the third step. The cancel comes between
        // that last update and the completion due after it, which must then not run.
        if (v >= 1) self.cancel();
    }).onComplete([&] { ++completed; }).handle();
    h.frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 0);
}

}  // namespace
