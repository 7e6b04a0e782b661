// The variant level select "LevelMenu1": eight levels a page on 33 pages spaced by a gap of an eighth and a
// half of the view, doubled buttons, white dots, the score glued to its label, silent page turns, and a
// level choice that opens "game" without a sound.
#include "MenuFixture.h"

namespace {

using engine::GameObject;

class Variant : public MenuFixture {
protected:
    LevelMenu1& variant() { return menu<LevelMenu1>(); }
    std::vector<std::string> numbersOn(int page) {
        std::vector<std::string> out;
        for (const auto& b : variant().gContainer.at(static_cast<size_t>(page))->children())
            if (b->activeSelf()) out.push_back(b->getComponentInChildren<engine::Text>()->text);
        return out;
    }
};

}  // namespace

TEST_F(Variant, ThirtyThreePagesOfEightTheLastHolding257To260) {
    open("LevelMenu1");
    LevelMenu1& m = variant();
    EXPECT_EQ(m.perpage, 8);
    EXPECT_EQ(m.pages, 32);
    ASSERT_EQ(m.gContainer.size(), 33u);
    ASSERT_EQ(m.pageDots.size(), 33u);
    EXPECT_EQ(m.pageDots[32]->name(), "dot_32");
    EXPECT_EQ(numbersOn(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(numbersOn(32), (std::vector<std::string>{"257", "258", "259", "260"}));
    for (const auto& b : m.gContainer[1]->children()) {
        if (b->activeSelf()) {
            EXPECT_EQ(b->localScale(), (engine::Vec3{2, 2, 1}));
        }
    }
    EXPECT_EQ(m.gContainer[1]->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Variant, PagesStandAGapApartMeasuredOnTheScreen) {
    // On a 1080-pixel-wide phone the gap is 127 pixels, the same 84.7 canvas units as in a 720 window.
    open("LevelMenu1", 1080, 1920);
    LevelMenu1& m = variant();
    EXPECT_FLOAT_EQ(m.gap, 1080 / 8.5f);
    const float gapCanvas = 720 / 8.5f;
    for (int n : {1, 2, 32})
        EXPECT_NEAR(m.gContainer[static_cast<size_t>(n)]->localPosition().x, gapCanvas * (n * 8 + 1), 0.05) << "page " << n;
    EXPECT_EQ(m.gContainer[0]->localPosition().x, 0);
}

TEST_F(Variant, DotsAreWhiteAndTheScoreFollowsItsLabelDirectly) {
    prefs().setInt(keys::levelScore(2), 42);
    open("LevelMenu1");
    EXPECT_EQ(object("txtScore").getComponent<engine::Text>()->text, "Total score:42");
    EXPECT_EQ(variant().pageDots[0]->getComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(variant().pageDots[5]->getComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 0.5f}));
}

TEST_F(Variant, PageTurnsAreSilentAndAChoiceOpensGameWithoutASound) {
    prefs().setInt(keys::levelPassed, 20);
    openSettled("LevelMenu1");
    LevelMenu1& m = variant();
    m.GoRight();
    seconds(0.4f);
    EXPECT_EQ(m.page, 1);
    EXPECT_EQ(h().audio.playCount("push"), 0);
    EXPECT_EQ(m.pageDots[1]->getComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));

    m.move(-5);  // a drag under way: a level press does nothing at all
    m.clickLevel(object("level12"));
    EXPECT_EQ(clicks(), 0);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu1");
    m.swipePage(0);
    seconds(0.4f);

    tap("level12");
    EXPECT_EQ(data().cLevel, 11);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "game");
    EXPECT_EQ(clicks(), 0);
    h().frames(1);
    EXPECT_NE(e().find("node_1"), nullptr) << "the play screen under its other name builds the level";
}

TEST_F(Variant, ContinueIsSilentAndBackClicks) {
    prefs().setInt(keys::levelPassed, 30);
    openSettled("LevelMenu1");
    tap("confirm");
    EXPECT_EQ(data().cLevel, 30);
    EXPECT_EQ(clicks(), 0);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "game");

    h().load("LevelMenu1");
    seconds(1.2f);
    tap("btnBack");
    EXPECT_EQ(clicks(), 1);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}
