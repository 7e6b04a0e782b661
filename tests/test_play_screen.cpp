// The play screen around the board: the timer, the labels, retry, and the way out behind the fades.
#include "PlayFixture.h"
#include "game/Keys.h"
#include "panels/LosePanel.h"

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
    EXPECT_EQ(main().timeCount, 0);
    EXPECT_FALSE(data().isfail) << "the timer does not fail the stroke";
}

TEST_F(PlayFixture, GameOverRetryReloadsTheSameLevelWithAFullTimer) {
    play(1);
    seconds(123);
    press(1);
    press(2);
    tapOn("btnLoseRetry");
    seconds(0.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_GT(panelY("PanelGameOver"), 0);
    seconds(0.6);
    EXPECT_EQ(main().timeCount, 120);
    EXPECT_EQ(text("lb_level"), "Level 2");
    EXPECT_EQ(panelY("PanelGameOver"), 670);
    EXPECT_EQ(linkState(1, 2), 0) << "a fresh board";
}

TEST_F(PlayFixture, AWinStopsTheTimerWhereItWas) {
    play();
    seconds(5.5);
    solve();
    seconds(4);
    EXPECT_EQ(text("timeTxt"), "115");
    EXPECT_EQ(main().timeCount, 115);
}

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

class PlayNavigation : public PlayFixture, public ::testing::WithParamInterface<Way> {};

TEST_P(PlayNavigation, LeadsOutBehindTheClosingFadeButNotDuringTheOpeningOne) {
    play();
    tapOn(GetParam().button);  // during the opening fade: a click only
    seconds(1.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_FALSE(e().find("mask") != nullptr) << "the opening fade is over";
    tapOn(GetParam().button);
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

TEST_F(PlayFixture, AnotherButtonGivenToTheNavigationOnlyClicks) {
    play();
    seconds(1.5);
    main().buttonHandler(*e().find("btnTip"));
    seconds(1.5);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_EQ(e().find("mask"), nullptr);
}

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
