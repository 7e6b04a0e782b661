// Presses on the play screen's panels at the moments a player makes them. A panel that has come within reach
// of its rest takes a press on its buttons, and the press runs once the panel has landed (and once an
// interstitial shown then has closed); the second tap of a double tap, which comes while the panel is still
// far off, is refused. Sliding out, the hint panel frees the board and the retry button as soon as it is out
// of their way, and the back key closes it rather than leaving the level.
#include "PlayFixture.h"
#include "game/Keys.h"
#include "panels/LosePanel.h"
#include "panels/PanelSlide.h"
#include "panels/TipPanel.h"
#include "panels/WinPanel.h"

class PanelPresses : public PlayFixture {
protected:
    // The interstitial the win panel showed, or none.
    std::shared_ptr<engine::FakeInterstitial> shownAd() {
        for (const auto& ad : h().ads.interstitials)
            if (ad->shows > 0) return ad;
        return nullptr;
    }
    // The next win is not one the interstitial is due on.
    void noAdDue() { h().prefs.setInt(keys::interstitialCount, 0); }
};

class NextAsThePanelLands : public PanelPresses, public ::testing::WithParamInterface<double> {};

TEST_P(NextAsThePanelLands, LeadsOnOnceTheInterstitialShownThenIsClosed) {
    play(1);
    solve();
    seconds(GetParam());
    tapOn("btnContinue");
    EXPECT_EQ(data().cLevel, 1) << "nothing moves before the panel has landed";
    seconds(1.1 - GetParam());
    const auto ad = shownAd();
    ASSERT_NE(ad, nullptr) << "the first win shows the interstitial";
    EXPECT_EQ(data().cLevel, 1) << "the ad covers the panel: the press waits for it, and never clicks the ad";
    EXPECT_EQ(panelY("PanelWin"), 0);
    ad->raise(&engine::InterstitialAd::onClosed);
    h().frames(2);
    EXPECT_EQ(data().cLevel, 2);
    seconds(1.1);
    EXPECT_EQ(text("lb_level"), "Level 3");
}

TEST_P(NextAsThePanelLands, LeadsOnAsSoonAsItHasLandedWhenNoAdIsDue) {
    play(1);
    noAdDue();
    solve();
    seconds(GetParam());
    tapOn("btnContinue");
    const int clicks = h().audio.playCount("click");
    seconds(1.01 - GetParam() - 3 / 60.0);
    EXPECT_EQ(panelY("PanelWin"), 0);
    EXPECT_EQ(data().cLevel, 2);
    EXPECT_EQ(shownAd(), nullptr);
    seconds(1.1);
    EXPECT_EQ(text("lb_level"), "Level 3");
    EXPECT_EQ(h().audio.playCount("click"), clicks) << "the press clicked once, when it was made";
}

INSTANTIATE_TEST_SUITE_P(PanelPresses, NextAsThePanelLands, ::testing::Values(0.5, 0.8));

class DoubleTapOnTheWinPanel : public PanelPresses, public ::testing::WithParamInterface<double> {};

// A double tap on the last node: its second tap lands where the panel is sliding in.
TEST_P(DoubleTapOnTheWinPanel, ItsSecondTapIsRefused) {
    play(1);
    noAdDue();
    solve();
    seconds(GetParam());
    ASSERT_GT(panelY("PanelWin"), panelslide::kPressReach);
    tapOn("btnContinue");
    tapOn("btnWinRetry");
    seconds(2);
    EXPECT_EQ(data().cLevel, 1);
    EXPECT_EQ(panelY("PanelWin"), 0) << "the panel stays until a press made on it at rest";
    EXPECT_EQ(e().find("PanelWin")->getComponent<WinPanel>()->isShowed, true);
}

INSTANTIATE_TEST_SUITE_P(PanelPresses, DoubleTapOnTheWinPanel, ::testing::Values(0.15, 0.25, 0.3));

TEST_F(PanelPresses, RetryAsTheGameOverPanelLandsPlaysTheLevelAgain) {
    play(1);
    seconds(121.05);  // the time ran out a frame or two ago: the panel is on its way in
    ASSERT_LT(panelY("PanelGameOver"), panelslide::kHiddenY);
    seconds(0.5);
    tapOn("btnLoseRetry");
    seconds(0.6);
    EXPECT_TRUE(e().find("PanelGameOver")->getComponent<LosePanel>()->isShowed);
    EXPECT_GT(panelY("PanelGameOver"), 0) << "landed, then on its way out at once";
    seconds(1.1);
    EXPECT_EQ(main().timeCount, 120) << "the play screen opened afresh";
}

TEST_F(PanelPresses, ConfirmingAHintAsThePanelLandsSpendsOne) {
    play();
    tapOn("btnTip");
    tapOn("btnYes");  // the double tap's second tap: refused
    seconds(0.5);
    tapOn("btnYes");
    seconds(1);
    EXPECT_EQ(data().tipRemain, 2);
    seconds(1);
    EXPECT_EQ(data().tipRemain, 2) << "one hint for one press";
    EXPECT_EQ(panelY("PanelTip"), panelslide::kHiddenY);
}

class RetryAfterTheHintPanel : public PanelPresses, public ::testing::WithParamInterface<double> {};

TEST_P(RetryAfterTheHintPanel, IsTakenOnceThePanelIsOutOfTheWay) {
    play();
    press(1);
    tapOn("btnTip");
    seconds(1.1);
    tapOn("btnNo");
    seconds(GetParam());
    EXPECT_FALSE(data().isLock) << "the board is free again";
    tapOn("btnRetryB");
    EXPECT_EQ(PulsorNode::currentNode.get(), nullptr) << "the retry built the board afresh";
    press(2);
    EXPECT_NE(PulsorNode::currentNode.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PanelPresses, RetryAfterTheHintPanel, ::testing::Values(0.5, 0.8));

TEST_F(PanelPresses, TheBackKeyClosesTheHintPanelAndStaysOnTheLevel) {
    play();
    withSounds();  // the music object, which leaves the level on a back key nobody holds
    tapOn("btnTip");
    seconds(1.1);
    e().post(engine::InputEvent::back());
    seconds(1.1);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_EQ(panelY("PanelTip"), panelslide::kHiddenY);
    EXPECT_FALSE(data().isLock);
    EXPECT_EQ(data().tipRemain, 3) << "closing spends nothing";
}
