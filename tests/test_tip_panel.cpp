// The hint panel: the step numbers on the nodes, the hint stock and its refill on the local clock, the
// locked board while the panel is open, and a damaged refill start in the store.
#include "PlayFixture.h"
#include "engine/Log.h"
#include "game/Keys.h"
#include "panels/TipClock.h"
#include "panels/TipPanel.h"

namespace {
// Path 1, 2, 3, 1, 4 over a triangle with a tail.
const char* kTriangleWithTail = R"([[[1,0,0],[2,100,0],[3,100,100],[4,0,100]],[[1,2],[2,3],[3,1],[1,4]],[1,2,3,1,4]])";
const char* kSingleNode = R"([[[1,0,0]],[],[1]])";
}  // namespace

class TipFixture : public PlayFixture {
protected:
    TipPanel& tips() { return *e().find("PanelTip")->getComponent<TipPanel>(); }
    engine::Text& tipLabel(int n) { return *node(n)->child("Canvas")->child("lb_tip")->getComponent<engine::Text>(); }
    std::int64_t clock() { return tipclock::now(e().device()); }
    // Opens the panel, confirms once it is in, and waits for it to slide out.
    void spendHint() {
        tapOn("btnTip");
        seconds(1.1);
        tapOn("btnYes");
        seconds(1.1);
    }
};

TEST_F(TipFixture, StepNumbersFollowTheAnswerPath) {
    play(0, {kTriangleWithTail});
    spendHint();
    EXPECT_EQ(tipLabel(1).text, "1,4");
    EXPECT_EQ(tipLabel(2).text, "2");
    EXPECT_EQ(tipLabel(3).text, "3");
    EXPECT_EQ(tipLabel(4).text, "");
    EXPECT_FALSE(tipLabel(4).enabled()) << "the path's last node shows nothing";
    EXPECT_TRUE(tipLabel(1).enabled());
}

TEST_F(TipFixture, ASingleNodePathWritesNothingButSpendsAHint) {
    play(0, {kSingleNode});
    spendHint();
    EXPECT_EQ(tipLabel(1).text, "");
    EXPECT_EQ(stored(keys::tipRemain), 2);
}

TEST_F(TipFixture, FirstHintStartsTheRefillWaitAndLaterOnesKeepIt) {
    play();
    EXPECT_EQ(text("btnTip"), "3");
    const std::int64_t started = clock();
    spendHint();
    EXPECT_EQ(stored(keys::tipRemain), 2);
    EXPECT_EQ(text("btnTip"), "2");
    EXPECT_EQ(h().prefs.getString(keys::tipStart, ""), std::to_string(started));
    EXPECT_FALSE(interactable("btnTip")) << "one hint per attempt";
    h().device.clock += 40;
    tapOn("btnRetryB");
    EXPECT_TRUE(interactable("btnTip")) << "a retry turns the hint button on again";
    EXPECT_EQ(tipLabel(1).text, "") << "and takes the numbers away with the old board";
    spendHint();
    tapOn("btnRetryB");
    spendHint();
    EXPECT_EQ(stored(keys::tipRemain), 0);
    EXPECT_EQ(h().prefs.getString(keys::tipStart, ""), std::to_string(started));
}

TEST_F(TipFixture, TheBoardIsLockedFromTheSlideInUntilTheSlideOutHasEnded) {
    play();
    seconds(1.5);
    tapOn("btnTip");
    EXPECT_TRUE(data().isLock);
    EXPECT_FALSE(interactable("btnRetryB"));
    tapOn("btnYes");  // still sliding in: nothing
    EXPECT_EQ(data().tipRemain, 3);
    seconds(1.1);
    press(1);
    EXPECT_EQ(PulsorNode::currentNode.get(), nullptr) << "presses are refused while the panel is open";
    tapOn("btnYes");
    tapOn("btnYes");  // again during the slide-out: no second hint
    EXPECT_EQ(data().tipRemain, 2);
    EXPECT_EQ(tipLabel(1).text, "1");
    EXPECT_TRUE(data().isLock);
    seconds(1.1);
    EXPECT_FALSE(data().isLock);
    EXPECT_TRUE(interactable("btnRetryB"));
    press(1);
    EXPECT_NE(PulsorNode::currentNode.get(), nullptr);
}

TEST_F(TipFixture, DecliningSpendsNothing) {
    play();
    tapOn("btnTip");
    seconds(1.1);
    tapOn("btnNo");
    seconds(1.1);
    EXPECT_EQ(data().tipRemain, 3);
    EXPECT_FALSE(h().prefs.hasKey(keys::tipRemain));
    EXPECT_FALSE(data().isLock);
    EXPECT_EQ(panelY("PanelTip"), 670);
}

TEST_F(TipFixture, WithNoHintLeftTheLabelCountsDownAndTheStockRefillsWithOne) {
    play();
    h().prefs.setInt(keys::tipRemain, 0);
    h().prefs.setString(keys::tipStart, std::to_string(clock() - 100));
    tapOn("btnRetryB");  // the board build reloads the hint state
    tapOn("btnTip");
    seconds(1.1);
    EXPECT_FALSE(interactable("btnYes"));
    engine::Text& countdown = *controls::labelIn(e(), "lb_notip");
    EXPECT_TRUE(countdown.enabled());
    h().frames(21);
    EXPECT_EQ(countdown.text, "Next hint in\n3:20");
    h().device.clock += 150;  // the wait runs on the local clock, not on game time
    h().frames(21);
    EXPECT_EQ(countdown.text, "Next hint in\n0:50");
    engine::LogCapture log;
    h().device.clock += 60;
    h().frames(21);
    EXPECT_TRUE(log.contains("startrefresh"));
    EXPECT_EQ(stored(keys::tipRemain), 1);
    EXPECT_EQ(h().prefs.getString(keys::tipStart, ""), "0");
    EXPECT_EQ(text("btnTip"), "1");
    EXPECT_TRUE(interactable("btnYes"));
    EXPECT_EQ(countdown.text, "Next hint in\n0:00");
}

class DamagedRefillStart : public TipFixture, public ::testing::WithParamInterface<int> {};

// A store that lost its refill start neither crashes nor strands the player: with no hint left the wait
// counts as over, with hints left the next hint starts a proper wait; either way a valid value is written.
TEST_P(DamagedRefillStart, CountsAsNoWaitAndIsRepairedAtTheNextChange) {
    const int hintsLeft = GetParam();
    play();
    h().prefs.setInt(keys::tipRemain, hintsLeft);
    h().prefs.setString(keys::tipStart, "12:30 yesterday");
    tapOn("btnRetryB");
    engine::LogCapture log;
    if (hintsLeft == 0) {
        tapOn("btnTip");
        seconds(1.5);
        EXPECT_EQ(stored(keys::tipRemain), 1);
        EXPECT_EQ(h().prefs.getString(keys::tipStart, ""), "0");
    } else {
        spendHint();
        EXPECT_EQ(stored(keys::tipRemain), hintsLeft - 1);
        EXPECT_EQ(h().prefs.getString(keys::tipStart, ""), std::to_string(clock()));
    }
    EXPECT_LE(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("tipStart") != std::string::npos; }),
              1);
}

INSTANTIATE_TEST_SUITE_P(HintsLeft, DamagedRefillStart, ::testing::Values(0, 2),
                         [](const auto& info) { return std::to_string(info.param) + "left"; });
