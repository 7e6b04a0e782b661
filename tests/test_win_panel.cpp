// A won level: what is stored and what is not, the win panel's stars, guards and way on, and the
// interstitial asked for once the panel is in.
#include "PlayFixture.h"
#include "engine/Log.h"
#include "game/Keys.h"
#include "panels/WinPanel.h"
#include "services/GameManager.h"

namespace {

struct RecordCase {
    const char* name;
    int level;             // level index played
    int passedBefore;      // stored "levelPassed" (also loaded into the game state)
    int scoreBefore;       // stored score of the level, -1 for none
    double playSeconds;    // time taken before the last link
    int scoreAfter;        // -1: still none stored
    int starsAfter;        // stored stars afterwards, -1 for none
    int passedAfter;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class WinRecord : public PlayFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(WinRecord, StoresABetterScoreAndUnlocksTheNextLevel) {
    const RecordCase c = GetParam();
    play(c.level, levels(GameData::totalLevel));
    h().prefs.setInt(keys::levelPassed, c.passedBefore);
    data().levelPassed = c.passedBefore;
    if (c.scoreBefore >= 0) {
        h().prefs.setInt(keys::levelScore(c.level), c.scoreBefore);
        h().prefs.setInt(keys::levelStar(c.level), 1);  // the stars of that earlier best
    }
    h().prefs.setInt(keys::levelScore(c.level == 0 ? 1 : 0), 40);  // another level's best counts in the total
    data().bestScore = -1;
    h().social.signedIn = true;  // signed in to the leaderboard
    GameManager::getInstance().isAuthored = true;
    seconds(c.playSeconds);
    solve();
    EXPECT_EQ(stored(keys::levelScore(c.level)), c.scoreAfter);
    EXPECT_EQ(stored(keys::levelStar(c.level)), c.starsAfter);
    EXPECT_EQ(stored(keys::levelPassed), c.passedAfter);
    EXPECT_EQ(data().levelPassed, c.passedAfter);
    const bool recorded = c.scoreAfter != c.scoreBefore;
    EXPECT_EQ(data().bestScore, recorded ? 40 + c.scoreAfter : -1) << "the total is summed again only after a record";
    if (recorded) {
        ASSERT_EQ(h().social.scoresReported.size(), 1u);
        EXPECT_EQ(h().social.scoresReported[0].second, 40 + c.scoreAfter);
    } else {
        EXPECT_TRUE(h().social.scoresReported.empty()) << "nothing new to submit";
    }
}

// Two links: par 2 s, so 3 stars up to 2 s, 2 up to 7 s, 1 up to 22 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinRecord,
    ::testing::Values(RecordCase{"FirstWin", 0, 0, -1, 1.5, 119, 3, 1},
                      RecordCase{"EqualScoreStoresNothing", 0, 1, 115, 5.5, 115, 1, 1},
                      RecordCase{"WorseScoreStoresNothing", 0, 1, 117, 5.5, 117, 1, 1},
                      RecordCase{"BetterScoreReplacesBoth", 0, 1, 100, 5.5, 115, 2, 1},
                      RecordCase{"UnlockRaisesTheFurthestLevel", 5, 3, -1, 10.5, 110, 1, 6},
                      RecordCase{"UnlockNeverLowersIt", 2, 6, -1, 30.5, 90, 0, 6},
                      RecordCase{"LastLevelUnlocksNothing", 259, 259, -1, 1.5, 119, 3, 259},
                      RecordCase{"LastSecondWinRecordsNothing", 0, 0, -1, 120.5, -1, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(PlayFixture, LastSecondWinIsNotFollowedByTheGameOverPanel) {
    play();
    seconds(120.5);
    solve();
    seconds(3);
    EXPECT_EQ(panelY("PanelGameOver"), 670);
    EXPECT_EQ(panelY("PanelWin"), 0);
}

TEST_F(PlayFixture, WinPanelShowsTheRatingAndLocksHintAndRetry) {
    play();
    seconds(8.5);  // 8 s for two links: 1 star
    solve();
    EXPECT_FALSE(interactable("btnTip"));
    EXPECT_FALSE(interactable("btnRetryB"));
    engine::GameObject* panel = e().find("PanelWin");
    for (int n = 0; n <= 3; ++n)
        EXPECT_EQ(panel->child("star" + std::to_string(n))->getComponent<engine::Image>()->enabled(), n == 1) << n;
    seconds(1.1);
    EXPECT_EQ(panelY("PanelWin"), 0);
    EXPECT_FALSE(interactable("btnRetryB"));
}

TEST_F(PlayFixture, WinPanelIgnoresItsButtonsWhileSlidingAndLeadsOnOnce) {
    play(1);
    seconds(1.5);
    solve();
    seconds(0.2);  // still far off: the second tap of a double tap on the last node
    tapOn("btnContinue");
    tapOn("btnWinRetry");
    EXPECT_EQ(data().cLevel, 1) << "continue during the slide-in";
    seconds(0.9);
    auto* win = e().find("PanelWin")->getComponent<WinPanel>();
    ASSERT_TRUE(win->isShowed);
    tapOn("btnContinue");
    tapOn("btnContinue");  // again during the slide-out: must not skip a level
    EXPECT_EQ(data().cLevel, 2);
    seconds(1);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_EQ(text("lb_level"), "Level 3");
    EXPECT_EQ(main().timeCount, 120);
    EXPECT_FALSE(data().isWin);
    EXPECT_TRUE(interactable("btnRetryB"));
}

TEST_F(PlayFixture, WinPanelRetryReloadsTheSameLevel) {
    play(1);
    solve();
    seconds(1.1);
    tapOn("btnWinRetry");
    seconds(1.1);
    EXPECT_EQ(data().cLevel, 1);
    EXPECT_EQ(text("lb_level"), "Level 2");
    EXPECT_EQ(panelY("PanelWin"), 670);
}

TEST_F(PlayFixture, ContinueAfterTheLastLevelOpensTheFirst) {
    play(GameData::totalLevel - 1, levels(GameData::totalLevel));
    solve();
    seconds(1.1);
    tapOn("btnContinue");
    seconds(1.1);
    EXPECT_EQ(data().cLevel, 0);
    EXPECT_EQ(text("lb_level"), "Level 1");
}

TEST_F(PlayFixture, TheSlidInWinPanelAsksForAnInterstitial) {
    play();
    h().frames(2);
    solve();
    engine::LogCapture log;
    seconds(0.9);
    EXPECT_FALSE(log.contains("***lanza petición"));
    seconds(0.3);
    EXPECT_TRUE(log.contains("***lanza petición"));
    EXPECT_TRUE(h().prefs.hasKey(keys::interstitialCount)) << "the interstitial controller counted the completion";
}

namespace {

struct ResultCase {
    const char* name;
    int scoreBefore;     // stored best of the level, -1 for none
    double playSeconds;  // before the last link
    const char* time;
    int score, best;
    bool newBest, solved;  // "New best!" and the check mark of a win without a star shown
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class WinResultShown : public PlayFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(WinResultShown, TellsTheTimeTheScoreAndTheBest) {
    const ResultCase& c = GetParam();
    play();
    if (c.scoreBefore >= 0) h().prefs.setInt(keys::levelScore(0), c.scoreBefore);
    seconds(c.playSeconds);
    solve();
    seconds(1.1);
    EXPECT_EQ(text("txtWinTime"), std::string("Time ") + c.time);
    EXPECT_EQ(text("txtWinScore"), "Score " + std::to_string(c.score));
    EXPECT_EQ(text("txtWinBest"), "Best " + std::to_string(c.best));
    engine::GameObject& panel = *e().find("PanelWin");
    EXPECT_EQ(panel.child("txtNewBest")->activeSelf(), c.newBest);
    EXPECT_EQ(panel.child("txtSolved")->activeSelf(), c.solved);
    if (c.newBest) {
        EXPECT_EQ(text("txtNewBest"), "New best!");
    }
    if (c.solved) {
        EXPECT_EQ(text("txtSolved"), "\xE2\x9C\x93 Solved");
    }
}

// Two links: 3 stars up to 2 s, none after 22 s.
INSTANTIATE_TEST_SUITE_P(Cases, WinResultShown,
                         ::testing::Values(ResultCase{"FirstWin", -1, 1.5, "0:01", 119, 119, true, false},
                                           ResultCase{"BeatenBest", 100, 5.5, "0:05", 115, 115, true, false},
                                           ResultCase{"BestStands", 117, 5.5, "0:05", 115, 117, false, false},
                                           ResultCase{"NoStarStillSolved", 90, 70.5, "1:10", 50, 90, false, true},
                                           ResultCase{"LastSecond", -1, 120.5, "2:00", 0, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
