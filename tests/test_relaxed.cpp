// The relaxed game: the play screen without a timer, hints or stars, whose Undo takes the stroke back one step
// at a time by the stroke's own rules; a win there marks the level solved under the relaxed game's own key and
// leaves the timed game's progress, scores and ad counter alone; its level select opens what the timed game
// opens and the level after each relaxed solve.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "PlayFixture.h"
#include "board/StrokeSteps.h"
#include "game/Keys.h"
#include "game/Relaxed.h"
#include "panels/PanelSlide.h"
#include "ui/Theme.h"

namespace {

// ---- Undo on the board ----

// What a stroke leaves after some presses and undos: where it stands, whether it has failed, the links left,
// and one link's state and lit strands.
struct UndoCase {
    const char* name;
    std::vector<std::string> level;
    std::vector<int> presses;
    int undos;
    int current;  // the node the stroke stands on, 0 for none
    bool currentIsStart;  // it stands on its first node with no link drawn: lit, not green
    bool failed;
    int linksLeft;
    int linkA, linkB;  // the link looked at
    int linkState, strands;
    friend void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<std::string> kPath{R"([[[1,0,0],[2,100,0],[3,100,100]],[[1,2],[2,3]],[1,2,3]])"};
const std::vector<std::string> kTriangle{R"([[[1,0,0],[2,200,0],[3,100,150]],[[1,2],[2,3],[1,3]],[1,2,3,1]])"};
const std::vector<std::string> kDouble{R"([[[1,0,0],[2,200,0],[3,200,150]],[[1,2,2],[2,3]],[3,2,1,2]])"};
const std::vector<std::string> kOneWay{R"([[[1,0,0],[2,200,0],[3,200,150]],[[1,2,">"],[2,3]],[1,2,3]])"};

const UndoCase kUndoCases[] = {
    {"TheLastLinkGoesDarkAndTheStrokeStepsBack", kPath, {1, 2}, 1, 1, true, false, 2, 1, 2, 0, 0},
    {"BackPastTheFirstLinkLeavesNoStroke", kPath, {1, 2}, 2, 0, false, false, 2, 1, 2, 0, 0},
    {"MoreUndosThanStepsChangeNothingMore", kPath, {1}, 3, 0, false, false, 2, 1, 2, 0, 0},
    {"AFailedMoveIsTakenBackAndTheLinkIsLitAgain", kTriangle, {1, 2, 1}, 1, 2, false, false, 2, 1, 2, 1, 1},
    {"AFailureAndTheMoveBeforeIt", kTriangle, {1, 2, 1}, 2, 1, true, false, 3, 1, 2, 0, 0},
    {"ADoubleLinksSecondPassLeavesItsFirstStrandLit", kDouble, {1, 2, 1}, 1, 2, false, false, 2, 1, 2, 0, 1},
    {"AOneWayLinkTakenAgainstItsArrowIsDarkAgain", kOneWay, {2, 1}, 1, 2, true, false, 2, 1, 2, 0, 0},
};

class Undo : public PlayFixture, public ::testing::WithParamInterface<UndoCase> {
protected:
    void SetUp() override { relaxed = true; }
    int currentNode() {
        const engine::SpriteRenderer* at = PulsorNode::currentNode.get();
        if (!at) return 0;
        return *numberInName(at->gameObject().parent()->name());
    }
};

TEST_P(Undo, StepsTheStrokeBackByItsOwnRules) {
    const UndoCase& c = GetParam();
    play(0, c.level);
    for (int n : c.presses) press(n);
    for (int i = 0; i < c.undos; ++i) StrokeSteps::undo(e());
    settle();
    EXPECT_EQ(currentNode(), c.current);
    EXPECT_EQ(PulsorNode::startNode.get() != nullptr, c.current != 0) << "the start goes with the stroke's first node";
    EXPECT_EQ(data().isfail, c.failed);
    EXPECT_EQ(data().nLink, c.linksLeft);
    const PulsorLink& link = *this->link(c.linkA, c.linkB)->getComponentInChildren<PulsorLink>();
    EXPECT_EQ(link.state, c.linkState);
    EXPECT_EQ(link.strandsLit, c.strands);
    // A link taken wholly back shows as it did before it was touched, as does a node left.
    if (c.linkState == 0 && c.strands == 0) {
        EXPECT_EQ(linkColour(c.linkA, c.linkB), ui::Theme::linkIdle);
    } else {
        EXPECT_EQ(linkColour(c.linkA, c.linkB), kLit);
    }
    if (c.current == 0) {
        EXPECT_EQ(nodeColour(c.presses.front()), ui::Theme::nodeIdle);
    } else {
        EXPECT_EQ(nodeColour(c.current), c.currentIsStart ? kLit : kGreen);
    }
}

INSTANTIATE_TEST_SUITE_P(Relaxed, Undo, ::testing::ValuesIn(kUndoCases), [](const auto& info) { return std::string(info.param.name); });

// ---- The play screen ----

class RelaxedPlay : public PlayFixture {
protected:
    void SetUp() override { relaxed = true; }
};

TEST_F(RelaxedPlay, HasNoTimerNoHintsAndAnUndoButtonThatTakesTheStrokeBackAndLetsItGoOn) {
    play(0, kTriangle);
    EXPECT_EQ(e().find("timeTxt"), nullptr);
    EXPECT_EQ(e().find("btnTip"), nullptr);
    EXPECT_EQ(e().find("PanelTip"), nullptr);
    seconds(125);
    EXPECT_FALSE(main().timeIsUp()) << "no time runs out";
    EXPECT_EQ(panelY("PanelGameOver"), panelslide::kHiddenY);

    press(1), press(2), press(1);  // 1-2 drawn twice: failed
    h().frames(2);
    EXPECT_EQ(text("lb_fail"), Localization::Get("failLineUndo")) << "the line under the board points to Undo";
    tapOn("btnUndo");
    EXPECT_FALSE(data().isfail);
    h().frames(2);
    EXPECT_FALSE(e().find("lb_fail")->getComponent<engine::Text>()->enabled()) << "the failure's line goes with it";
    press(3), press(1);
    h().frames(2);
    EXPECT_TRUE(data().isWin) << "the stroke went on from where Undo left it";
}

TEST_F(RelaxedPlay, AWinReadsAsSolvedAndKeepsOnlyTheRelaxedMark) {
    play();
    data().bestScore = 77;
    solve();
    seconds(1.3);  // the panel is in
    ASSERT_TRUE(data().isWin);
    EXPECT_EQ(panelY("PanelWin"), panelslide::kShownY);
    EXPECT_EQ(text("txtSolved"), "\xE2\x9C\x93 " + Localization::Get("solved"));
    for (const char* told : {"txtWinTime", "txtWinScore", "txtWinBest", "txtNewBest"}) EXPECT_EQ(e().find(told), nullptr) << told;
    for (int n = 0; n <= 3; ++n)
        EXPECT_FALSE(e().find("star" + std::to_string(n))->getComponent<engine::Image>()->enabled()) << "no stars: star" << n;

    EXPECT_TRUE(relaxed::solved(h().prefs, 0));
    for (const std::string& key : {std::string(keys::levelPassed), keys::levelScore(0), keys::levelStar(0),
                                  std::string(keys::interstitialCount), std::string(keys::tipRemain)})
        EXPECT_FALSE(h().prefs.hasKey(key)) << key << " belongs to the timed game";
    EXPECT_EQ(data().levelPassed, 0);
    EXPECT_EQ(data().bestScore, 77);

    tapOn("btnContinue");
    seconds(1.2);
    EXPECT_EQ(data().cLevel, 1);
    EXPECT_TRUE(data().relaxed) << "the next level is relaxed too";
    EXPECT_EQ(e().find("timeTxt"), nullptr);
}

// ---- Its level select ----

class RelaxedSelect : public MenuFixture {
protected:
    bool openToPlay(int level) { return e().find("level" + std::to_string(level + 1)) != nullptr; }
    bool marked(int level) {
        engine::GameObject* page = e().find("mainContainer")->children()[static_cast<size_t>(level / 10)].get();
        engine::GameObject* button = page->children()[static_cast<size_t>(level % 10 + 1)].get();  // after the template
        return button->child("solved")->activeSelf();
    }
};

TEST_F(RelaxedSelect, OpensTheTimedGamesLevelsAndTheOneAfterEachRelaxedSolve) {
    prefs().setInt(keys::levelPassed, 2);
    prefs().setInt(keys::levelScore(0), 100);
    prefs().setInt(keys::levelStar(0), 3);
    for (int level : {2, 3, 7}) prefs().setInt(keys::relaxedSolved(level), 1);
    openSettled("RelaxedMenu");
    for (int level : {0, 1, 2, 3, 4, 8}) EXPECT_TRUE(openToPlay(level)) << level + 1;
    for (int level : {5, 6, 7, 9}) EXPECT_FALSE(openToPlay(level)) << level + 1;
    for (int level = 0; level < 10; ++level) EXPECT_EQ(marked(level), level == 2 || level == 3 || level == 7) << level + 1;
    EXPECT_EQ(e().find("place1"), nullptr) << "no star places";
    EXPECT_EQ(object("txtScore").getComponent<engine::Text>()->text, "Solved 3 / 260");

    tap("confirm");
    EXPECT_EQ(data().cLevel, 0) << "continue plays the first open level not yet solved";
    EXPECT_TRUE(data().relaxed);
    EXPECT_EQ(data().pack, &packs::campaign);
}

TEST_F(RelaxedSelect, TheMainMenuLeadsThereAndItsLevelsLeadBackThere) {
    openSettled("MainMenu");
    tap("btnRelaxed");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "RelaxedMenu");
    seconds(1.1f);
    tap("level1");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_TRUE(data().relaxed);
    e().post(engine::InputEvent::back());
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "RelaxedMenu");
    openSettled("MainMenu");
    EXPECT_FALSE(data().relaxed) << "the main menu's other ways in play timed";
}

}  // namespace
