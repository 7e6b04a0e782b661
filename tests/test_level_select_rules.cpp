// The level select of the pack of new rules, "RulesMenu", reached from the main menu: six pages of ten, the
// pack's own unlocked levels, stars and total from its own keys, a choice that plays the pack's level, and the
// way back to it from the play screen; the campaign's progress and select stay as they were.
#include "MenuFixture.h"
#include "game/Packs.h"
#include "menus/RulesMenu.h"

namespace {

class RulesSelect : public MenuFixture {
protected:
    RulesMenu& rules() { return menu<RulesMenu>(); }
    std::vector<std::string> numbersOn(int page) {
        std::vector<std::string> out;
        for (const auto& b : rules().gContainer.at(static_cast<size_t>(page))->children())
            if (b->activeSelf()) out.push_back(b->getComponentInChildren<engine::Text>()->text);
        return out;
    }
    const std::string prefix = packs::rules.keyPrefix;
};

}  // namespace

TEST_F(RulesSelect, SixPagesOfTenWithThePacksOwnProgress) {
    prefs().setInt(prefix + keys::levelPassed, 12);
    prefs().setInt(prefix + keys::levelScore(0), 100);
    prefs().setInt(prefix + keys::levelStar(0), 2);
    prefs().setInt(keys::levelScore(0), 7);  // the campaign's, which this total leaves out
    prefs().setInt(keys::levelPassed, 200);
    open("RulesMenu");
    RulesMenu& m = rules();
    EXPECT_EQ(m.perpage, 10);
    EXPECT_EQ(m.pages, 5);
    ASSERT_EQ(m.gContainer.size(), 6u);
    EXPECT_EQ(m.pageDots.size(), 6u);
    EXPECT_EQ(numbersOn(5).back(), "60");
    EXPECT_EQ(object("txtScore").getComponent<engine::Text>()->text, "Total score: 100");
    EXPECT_EQ(object("title").getComponent<engine::Text>()->text, "New rules");
    EXPECT_NE(e().find("level13"), nullptr) << "the pack's level 13 is open";
    EXPECT_EQ(e().find("level14"), nullptr) << "and its 14 locked, whatever the campaign's progress";
    EXPECT_TRUE(object("level1").getComponentInChildren<engine::Text>()->gameObject().parent()->child("star2")->getComponent<engine::Image>()->enabled());
    EXPECT_EQ(data().levelPassed, 200) << "the campaign's progress is loaded as ever";
}

TEST_F(RulesSelect, AChoicePlaysThePacksLevelAndLeadsBackHere) {
    prefs().setInt(prefix + keys::levelPassed, 5);
    openSettled("RulesMenu");
    tap("level4");
    EXPECT_EQ(data().cLevel, 3);
    EXPECT_EQ(data().pack, &packs::rules);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "Game");
    h().frames(1);
    EXPECT_NE(e().find(std::string("linkLine_1_2")), nullptr);
    EXPECT_NE(e().find("strand2"), nullptr) << "the pack's level 4 has a double link";
    e().post(engine::InputEvent::back());
    h().frames(2);
    EXPECT_EQ(e().currentSceneName(), "RulesMenu") << "the back key leads to the pack's own select";
    e().post(engine::InputEvent::back());
    h().frames(2);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}

TEST_F(RulesSelect, TheMainMenusButtonOpensItAndTheCampaignsSelectPlaysTheCampaign) {
    openSettled("MainMenu");
    tap("btnRules");
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "RulesMenu");
    seconds(1.2f);
    tap("confirm");
    EXPECT_EQ(data().cLevel, 0);
    EXPECT_EQ(data().pack, &packs::rules);
    h().load("LevelMenu");
    seconds(1.2f);
    tap("level1");
    EXPECT_EQ(data().pack, &packs::campaign) << "a campaign level chosen plays the campaign again";
}
