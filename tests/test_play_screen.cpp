// The play screen around the board: the timer, the labels, retry, and the way out behind the fades.
#include "PlayFixture.h"
#include "board/AmbientRest.h"
#include "engine/Sprite.h"
#include "game/Keys.h"
#include "panels/LosePanel.h"
#include "panels/TipPanel.h"

// The clock is walked by sums: 1 + 119 seconds bring the label to 0, at 120.9 the panel still
// rests at 670, at 121.2 it has begun to move, and by 122.2 it stands at 0. Checks sit a little to
// either side of a change, so a shift in the one-second wait or the slide shows here.
TEST_F(PlayFixture, TimerCountsDownAndTheGameOverPanelComesOnceAfterZero) {
    play();
    EXPECT_EQ(text("timeTxt"), "120");  // nothing written before the first tick
    seconds(1);
    EXPECT_EQ(text("timeTxt"), "119");
    seconds(119);
    EXPECT_EQ(text("timeTxt"), "0");
    EXPECT_EQ(panelY("PanelGameOver"), 670);
    seconds(0.9);
    EXPECT_EQ(panelY("PanelGameOver"), 670) << "the panel waits one more second after 0";
    seconds(0.3);
    EXPECT_LT(panelY("PanelGameOver"), 670);
    seconds(1);
    EXPECT_EQ(panelY("PanelGameOver"), 0);
    auto* lose = e().find("PanelGameOver")->getComponent<LosePanel>();
    EXPECT_TRUE(lose->isShowed);
    seconds(5);
    EXPECT_EQ(panelY("PanelGameOver"), 0) << "a second call would have slid it out again";
    // Five seconds past the end the count still reads 0, so ticking stops there and does not run
    // on below zero.
    EXPECT_EQ(main().timeCount, 0);
    EXPECT_FALSE(data().isfail) << "the timer does not fail the stroke";
}

// The scene is called "Game" both before and after the retry, so its name cannot prove a reload.
// The full timer, the panel back at 670 and the dark link do.
TEST_F(PlayFixture, GameOverRetryReloadsTheSameLevelWithAFullTimer) {
    play(1);
    seconds(121.2);
    tapOn("btnLoseRetry");  // still sliding in, far off: ignored
    seconds(1);
    ASSERT_EQ(panelY("PanelGameOver"), 0);
    ASSERT_TRUE(e().find("PanelGameOver")->getComponent<LosePanel>()->isShowed);
    press(1);
    press(2);
    tapOn("btnLoseRetry");
    seconds(0.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    // Half a second after the tap the panel is on its way back out and the new scene is not in
    // yet; the checks for the fresh level wait until 1.1 seconds have passed.
    EXPECT_GT(panelY("PanelGameOver"), 0);
    seconds(0.6);
    EXPECT_EQ(main().timeCount, 120);
    EXPECT_EQ(text("lb_level"), "Level 2");
    EXPECT_EQ(panelY("PanelGameOver"), 670);
    EXPECT_EQ(linkState(1, 2), 0) << "a fresh board";
}

TEST_F(PlayFixture, OnceTheTimeIsUpTheBoardTakesNoMorePresses) {
    play();
    seconds(121.1);  // the game-over panel has started to slide in
    solve();
    EXPECT_FALSE(data().isWin);
    EXPECT_EQ(linkState(1, 2), 0);
    EXPECT_EQ(stored(keys::levelPassed), -1) << "nothing unlocked by a stroke after the time ran out";
    seconds(2);
    EXPECT_EQ(panelY("PanelWin"), 670);
    EXPECT_EQ(panelY("PanelGameOver"), 0);
}

// No Up event is posted, so the stroke can end here by the time running out alone. The assertion
// that startDraw is true before the long wait keeps the later false from passing on a stroke that
// never began.
TEST_F(PlayFixture, AStrokeHeldWhenTheTimeRunsOutEnds) {
    play();
    const engine::Vec2 at = screenOf(1);
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, at.x, at.y));
    seconds(0.2);
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, at.x + 40, at.y + 30));
    seconds(0.2);
    auto& drag = *e().find("drawArea")->getComponent<DragDraw>();
    ASSERT_TRUE(drag.startDraw);
    seconds(121);
    EXPECT_FALSE(drag.startDraw);
    EXPECT_EQ(e().find("fakeline")->position().x, -999999.0f) << "the band is put away under the game-over panel";
}

// The hint panel does not pause the timer: opened at 118.5 seconds, it is still in at 122.5, when
// the game-over panel has slid over it. A tap on btnYes must then leave tipRemain at 3, while the
// retry button on top still works.
TEST_F(PlayFixture, TheGameOverPanelComesOverAnOpenHintPanelAndTakesItsPresses) {
    play();
    seconds(118.5);
    tapOn("btnTip");
    seconds(4);  // the hint panel is in, the time has run out and the game-over panel has slid in as well
    ASSERT_EQ(panelY("PanelTip"), 0);
    ASSERT_EQ(panelY("PanelGameOver"), 0);
    tapOn("btnYes");
    seconds(1.1);
    EXPECT_EQ(data().tipRemain, 3) << "a hint was spent on a game that is over";
    tapOn("btnLoseRetry");
    seconds(1.1);
    EXPECT_EQ(main().timeCount, 120) << "the game-over panel's retry starts the level again";
}

// After 5.5 seconds five ticks have gone, 120 - 5 = 115. Had the timer run on through the 4
// seconds after the win it would read 111.
TEST_F(PlayFixture, AWinStopsTheTimerWhereItWas) {
    play();
    seconds(5.5);
    solve();
    seconds(4);
    EXPECT_EQ(text("timeTxt"), "115");
    EXPECT_EQ(main().timeCount, 115);
}

// This retry rebuilds the board inside the running scene, unlike the game-over retry, which loads
// the level again with 120. Thirty ticks in 30.5 seconds leave 90, and that same 90 becomes the
// score because the win follows with no further tick.
TEST_F(PlayFixture, RetryAfterAFailedStrokeRebuildsButTheTimerRunsOn) {
    play();
    seconds(30.5);
    press(1);
    press(2);
    press(1);  // back along the lit link: the attempt fails
    ASSERT_TRUE(data().isfail);
    tapOn("btnRetryB");
    EXPECT_FALSE(data().isfail);
    EXPECT_EQ(main().timeCount, 90);
    ASSERT_NE(node(1), nullptr);
    EXPECT_EQ(linkState(1, 2), 0);
    solve();
    EXPECT_TRUE(data().isWin);
    EXPECT_EQ(stored(keys::levelScore(0)), 90) << "the score is what is left of the one timer";
}

TEST_F(PlayFixture, InstructionsShowOnTheFirstLevelOnly) {
    play(0);
    ASSERT_NE(e().find("lb_ins"), nullptr);
    EXPECT_EQ(text("lb_ins"), "Light every link in one stroke.\nEach link can be drawn only once.");
    EXPECT_NE(e().find("Sprite 2"), nullptr);
    EXPECT_EQ(text("lb_level"), "Level 1");
    EXPECT_EQ(text("btnTip"), "3");
}

TEST_F(PlayFixture, LaterLevelsHideTheInstructionsAndCountFromOne) {
    play(9, levels(12));
    EXPECT_EQ(e().find("lb_ins"), nullptr);
    EXPECT_EQ(e().find("Sprite 2"), nullptr);
    EXPECT_EQ(text("lb_level"), "Level 10");
}

struct Way {
    const char* button;
    const char* scene;
};
// GoogleTest finds this by the argument's type and prints the readable pair in failure messages,
// in place of the struct's raw bytes.
void PrintTo(const Way& c, std::ostream* os) { *os << c.button << " to " << c.scene; }

class PlayNavigation : public PlayFixture, public ::testing::WithParamInterface<Way> {};

TEST_P(PlayNavigation, LeadsOutBehindTheClosingFadeButNotDuringTheOpeningOne) {
    play();
    tapOn(GetParam().button);  // during the opening fade: a click only
    seconds(1.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_FALSE(e().find("mask") != nullptr) << "the opening fade is over";
    tapOn(GetParam().button);
    // The tap just before has started the closing fade, so this one must not start a second. The
    // scene holds at 0.5 seconds and has changed by 1.1.
    tapOn(GetParam().button);  // during the closing fade: dropped
    ASSERT_NE(e().find("mask"), nullptr);
    seconds(0.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    seconds(0.6);
    EXPECT_EQ(e().currentSceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlayNavigation,
                         ::testing::Values(Way{"btnMain", "MainMenu"}, Way{"btnMenu", "LevelMenu"}),
                         [](const auto& info) { return std::string(info.param.button); });

// The wait comes first because presses during the opening fade are dropped anyway; without it the
// test would pass whatever the handler did with this button.
TEST_F(PlayFixture, AnotherButtonGivenToTheNavigationOnlyClicks) {
    play();
    seconds(1.5);
    main().buttonHandler(*e().find("btnTip"));
    seconds(1.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_EQ(e().find("mask"), nullptr);
}

// The halo is hidden by an alpha of 0 and is not removed, so the pointer taken at the start serves
// through the stroke and the retry. The settling before the position check gives it time to arrive
// at node 2.
TEST_F(PlayFixture, TheHaloFollowsTheCurrentNodeInItsColourAndGoesWithTheBoard) {
    play();
    auto* halo = e().find("halo")->getComponent<engine::SpriteRenderer>();
    h().frames(2);
    EXPECT_EQ(halo->color.a, 0) << "no stroke yet";
    press(1);
    press(2);
    settle();
    EXPECT_NEAR(halo->gameObject().position().x, node(2)->position().x, 1e-4);
    EXPECT_EQ(halo->color.g, 1) << "the current node's own green";
    EXPECT_EQ(halo->color.r, 0);
    EXPECT_GT(halo->color.a, 0);
    tapOn("btnRetryB");
    h().frames(1);
    EXPECT_EQ(halo->color.a, 0);
}

class GameSceneObject : public PlayFixture, public ::testing::WithParamInterface<const char*> {};

// The screen's code reaches these by name and skips what it cannot find, so a renamed object fails quietly.
TEST_P(GameSceneObject, IsThereOnTheFirstLevel) {
    play();
    EXPECT_NE(e().find(GetParam()), nullptr) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Names, GameSceneObject,
                         ::testing::Values("chessboard", "container", "nodeOri", "linkLine", "white", "gameCam",
                                           "btnTip", "lb_level", "timeTxt", "lb_ins", "Sprite 2", "btnRetryB",
                                           "btnMain", "btnMenu", "particle", "PanelWin", "txtComplete", "star0",
                                           "star1", "star2", "star3", "PanelGameOver", "lbText", "txtGameOver",
                                           "PanelTip", "lb_notip", "tipTitle", "btnYes", "btnNo"),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a parameterised test's name,
                             // so "Sprite 2" is listed as Sprite_2. The lookup itself still uses
                             // the real name.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(PlayFixture, DirectWaysOutLoadAtOnce) {
    play();
    main().loadLevelScene();
    h().frames(1);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
    play();
    // Taken before the call and read before the next frame, since the scene change shows once a
    // frame has run.
    engine::Ref<engine::GameObject> particle(e().find("particle"));
    main().loadMainScene();
    EXPECT_FALSE(particle->activeSelf()) << "the lights stop before the main menu loads";
    h().frames(1);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}

TEST_F(PlayFixture, PanelsRestWhollyOutOfSightAndCoverTheViewWhenIn) {
    play();
    for (const char* name : {"PanelWin", "PanelGameOver", "PanelTip"}) {
        const engine::GameObject& dim = *e().find(name)->child("dim");
        // Screen y grows downwards, so a bottom edge at or below 0 means the dimmed backdrop lies
        // wholly above the view.
        const engine::Rect atRest = *engine::screenRectOf(e(), dim);
        EXPECT_LE(atRest.y + atRest.h, 0) << name << " shows at the top of the view";
    }
    e().find("PanelTip")->getComponent<TipPanel>()->showOrHideTipPanel();
    seconds(1.1);
    const engine::Rect shown = *engine::screenRectOf(e(), *e().find("PanelTip")->child("dim"));
    EXPECT_NEAR(shown.x, 0, 0.5);
    EXPECT_NEAR(shown.y, 0, 0.5);
    EXPECT_NEAR(shown.w, 720, 0.5);
    EXPECT_NEAR(shown.h, 1280, 0.5);
}

namespace {
// What the ambient effects put on screen: every drifting light's place and glow, and the halo's.
std::vector<float> ambientLook(engine::Engine& e) {
    // Three numbers per light, then two for the halo, in a fixed order, so two looks can be
    // compared whole with ==.
    std::vector<float> look;
    for (const auto& light : e.find("particle")->children()) {
        const engine::Vec3 p = light->localPosition();
        look.insert(look.end(), {p.x, p.y, light->getComponent<engine::SpriteRenderer>()->color.a});
    }
    const engine::GameObject& halo = *e.find("halo");
    look.insert(look.end(), {halo.getComponent<engine::SpriteRenderer>()->color.a, halo.localScale().x});
    return look;
}
}  // namespace

TEST_F(PlayFixture, LeftAloneTheAmbientEffectsSettleAndWakeWithTheNextTouch) {
    play();
    press(1);  // a current node, so the halo breathes
    seconds(1);
    const std::vector<float> lively = ambientLook(e());
    h().frames(1);
    EXPECT_NE(ambientLook(e()), lively) << "lights drift and the halo breathes while the player is at it";

    // The rest delay and the easing both have to pass before the picture is still; the extra 0.1
    // keeps the sample off the boundary. The comparison after it is exact, so even a tiny leftover
    // drift fails.
    seconds(AmbientRest::kRestAfterSeconds + AmbientRest::kEaseSeconds + 0.1);
    const std::vector<float> still = ambientLook(e());
    seconds(2);
    EXPECT_EQ(ambientLook(e()), still) << "a screen left alone stops changing, so nothing needs drawing";

    // A pointer move with no press is enough to count as the player being back.
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, 10, 10));
    seconds(0.5);
    EXPECT_NE(ambientLook(e()), still) << "a touch wakes them";
}
