// A screen at rest: what keeps the engine stepping every frame, and the real screens, once settled, sleeping
// through steps that draw nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Headless.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "platform/SdlRenderer.h"
#include "scenes/SceneTable.h"

using namespace engine;

namespace {

constexpr int kLimit = 100;

struct StepsItself : ComponentOf<StepsItself> {
    int steps = 0;
    void update() override { ++steps; }
};
struct Passive : ComponentOf<Passive> {};
struct Waits : ComponentOf<Waits> {
    std::function<Routine()> routine;
    void start() override { startRoutine(routine()); }
};

struct RestCase {
    const char* name;
    std::function<void(Engine&)> set;
    int least, most;  // stepsAtRest(kLimit) after one more step
};

class AtRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(AtRest, AsTheScreenLeavesIt) {
    Headless h;
    Engine& e = h.e();
    e.create("still").addComponent<Passive>();
    h.frames(2);
    GetParam().set(e);
    h.frames(1);
    const int rest = e.stepsAtRest(kLimit);
    EXPECT_GE(rest, GetParam().least);
    EXPECT_LE(rest, GetParam().most);
}

// Lambdas: clang 14 cannot emit two such coroutine functions in one file under the fuzzer's coverage.
const auto waitOneSecond = []() -> Routine { co_await waitSeconds(1); };
const auto waitAFrame = []() -> Routine {
    for (;;) co_await waitFrame();
};

INSTANTIATE_TEST_SUITE_P(
    Cases, AtRest,
    ::testing::Values(
        RestCase{"NothingToDo", [](Engine&) {}, kLimit, kLimit},
        RestCase{"AnUpdateOfItsOwn", [](Engine& e) { e.create("busy").addComponent<StepsItself>(); }, 0, 0},
        RestCase{"AnUpdateOfItsOwnSwitchedOff",
                 [](Engine& e) { e.create("busy").addComponent<StepsItself>().setEnabled(false); }, kLimit, kLimit},
        RestCase{"ATweenRuns", [](Engine& e) { e.tweens().value(*e.find("still"), 0, 1, 5); }, 0, 0},
        // The routine resumes 60 steps after it began: the rest ends on the step before.
        RestCase{"ARoutineWaitsASecond", [](Engine& e) { e.find("still")->addComponent<Waits>().routine = waitOneSecond; },
                 50, 59},
        RestCase{"ARoutineWaitsInStoppedTime",
                 [](Engine& e) {
                     e.find("still")->addComponent<Waits>().routine = waitOneSecond;
                     e.time().setTimeScale(0);
                 },
                 kLimit, kLimit},
        RestCase{"ARoutineWaitsEachFrame", [](Engine& e) { e.find("still")->addComponent<Waits>().routine = waitAFrame; }, 0, 0},
        RestCase{"AGridLaidOut",
                 [](Engine& e) {
                     GameObject& grid = e.create("grid");
                     grid.addComponent<GridLayout>().columns = 2;
                     for (int i = 0; i < 3; ++i) e.create("cell", &grid);
                 },
                 kLimit, kLimit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtRest, InputPostedOrAGridChangedWakesTheNextStep) {
    Headless h;
    Engine& e = h.e();
    GameObject& grid = e.create("grid");
    GridLayout& layout = grid.addComponent<GridLayout>();
    for (int i = 0; i < 3; ++i) e.create("cell", &grid);
    h.frames(2);
    ASSERT_EQ(e.stepsAtRest(kLimit), kLimit);
    e.create("cell", &grid);
    EXPECT_EQ(e.stepsAtRest(kLimit), 0) << "a new cell is laid out on the next step";
    h.frames(1);
    EXPECT_EQ(grid.children().back()->localPosition().y, -grid.children().front()->localPosition().y) << "four rows";
    EXPECT_EQ(e.stepsAtRest(kLimit), kLimit);
    layout.spacing = {4, 4};
    EXPECT_EQ(e.stepsAtRest(kLimit), 0) << "new settings are laid out too";
    h.frames(1);
    e.post(InputEvent::pointer(PointerPhase::Down, 10, 10));
    EXPECT_EQ(e.stepsAtRest(kLimit), 0);
}

// A routine waiting a second ends the rest on the step before the one that resumes it: not later, which
// would sleep through its change, nor a step earlier, which wakes the window once more for nothing. At any
// time scale, the routine counting game time.
int resumedRoutines = 0;
const auto waitOneSecondAndCount = []() -> Routine {
    co_await waitSeconds(1);
    ++resumedRoutines;
};

TEST(AtRest, ARestEndsJustBeforeTheStepThatResumesARoutine) {
    for (const float scale : {1.0f, 0.5f, 0.7f, 3.0f}) {
        SCOPED_TRACE(scale);
        resumedRoutines = 0;
        Headless h;
        Engine& e = h.e();
        e.time().setTimeScale(scale);
        e.create("still").addComponent<Waits>().routine = waitOneSecondAndCount;
        h.frames(2);
        const int rest = e.stepsAtRest(1000);
        ASSERT_GT(rest, 0);
        h.frames(rest);
        EXPECT_EQ(resumedRoutines, 0) << "the routine resumed within the rest of " << rest;
        h.frames(1);
        EXPECT_EQ(resumedRoutines, 1) << "the routine still waits after the step that ends the rest of " << rest;
    }
}

// The game's screens as the window runs them, drawn offscreen: once settled, every step the engine says it rests
// for draws nothing, and the screen rests for most of its steps. The window's loop sleeps at most 30 steps
// at a time and does not draw the step that wakes it when the engine said it rests too, so the engine's word
// is held to beyond that.
struct ScreenCase {
    const char* name;
    const char* scene;
    int level;
    float settleSeconds;
    double restingShare;  // the least share of steps slept through
};

class ScreenAtRest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenAtRest, SleepsOnlyThroughStepsThatDrawNothing) {
    GameData::getInstance() = GameData();
    const auto renderer = platform::SdlRenderer::createOffscreen({360, 640});
    ASSERT_TRUE(renderer);
    Headless h(renderer.get());
    Engine& e = h.e();
    e.setScreenSize(360, 640);
    scenes::registerAll(e);
    const int level = GetParam().level;
    e.startAt(scenes::kStartScene, GetParam().scene, [level] { GameData::getInstance().cLevel = level; });
    const int settle = static_cast<int>(GetParam().settleSeconds * 60);
    for (int i = 0; i < settle; ++i) {
        e.step(Time::kFixedStep);
        e.render();
    }
    ASSERT_EQ(e.currentSceneName(), GetParam().scene);
    int stepped = 0, rested = 0;
    while (stepped < 180) {
        const int rest = e.stepsAtRest(90);
        for (int i = 0; i < rest; ++i) {
            e.step(Time::kFixedStep);
            EXPECT_FALSE(e.render()) << "step " << stepped + i << " of a rest of " << rest << " drew";
        }
        e.step(Time::kFixedStep);
        e.render();
        stepped += rest + 1;
        rested += rest;
    }
    EXPECT_GE(static_cast<double>(rested) / stepped, GetParam().restingShare);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAtRest,
                         ::testing::Values(ScreenCase{"MainMenu", scenes::kMainMenu, 0, 3, 0.9},
                                           ScreenCase{"LevelSelect", scenes::kLevelMenu, 0, 3, 0.9},
                                           // Its timer wakes it once a second; the lights settle after 8 s.
                                           ScreenCase{"Level2", scenes::kGame, 1, 12, 0.9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
