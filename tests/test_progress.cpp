// The game state: the progress load, the per-attempt reset, and the single-instance components.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Log.h"
#include "game/Datas.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "services/GameManager.h"

namespace {

class Progress : public ::testing::Test {
protected:
    // GameData is one object that outlives the fixture, so it is overwritten with a default one
    // here; otherwise flags and scores set by one test would still be there in the next.
    void SetUp() override { GameData::getInstance() = GameData(); }
    GameData& data() { return GameData::getInstance(); }
    Headless h;
};

}  // namespace

// With nothing stored, init must still give the star list one zero for each of the 260 levels.
TEST_F(Progress, EmptyStoreLoadsAFreshStart) {
    GameManager::getInstance().init();
    EXPECT_EQ(data().levelPassed, 0);
    EXPECT_EQ(data().cLevel, 0);
    EXPECT_EQ(data().bestScore, 0);
    EXPECT_EQ(data().lvStar, std::vector<int>(260, 0));
    EXPECT_EQ(data().isSoundOn, 0);
    EXPECT_EQ(data().isSfxOn, 0);
}

// 75 for level 0 and 30 for level 4 make 105. The second init must start its sum and its star list
// anew: added to what the first left, they would come to 210 and 520 entries.
TEST_F(Progress, ScoresAreSummedStarsListedAndTheLoadRepeatsCleanly) {
    h.prefs.setInt(keys::levelScore(0), 75);
    h.prefs.setInt(keys::levelScore(4), 30);
    h.prefs.setInt(keys::levelStar(4), 2);
    h.prefs.setInt(keys::levelScore(260), 1000);  // beyond the last level: never read
    h.prefs.setInt("levelPassed", 5);
    h.prefs.setInt("sound", 1);
    engine::LogCapture log;
    GameManager::getInstance().init();
    GameManager::getInstance().init();
    EXPECT_EQ(data().bestScore, 105);
    EXPECT_TRUE(log.contains("bestScore is:105"));
    EXPECT_TRUE(log.contains("current passed level = 5"));
    EXPECT_EQ(data().cLevel, 5);
    EXPECT_EQ(data().lvStar.size(), 260u);
    EXPECT_EQ(data().lvStar[4], 2);
    EXPECT_EQ(data().isSoundOn, 1);  // music off
    EXPECT_EQ(data().isSfxOn, 0);    // effects on
}

// resetData also reads the hint state from the store again. While the keys are absent that gives 3
// hints and a start time of "0"; once they are written, the next reset picks them up.
TEST_F(Progress, ResetClearsTheAttemptAndReloadsHints) {
    data().isLock = data().isfail = data().FailLink = data().isWin = true;
    data().resetData();
    EXPECT_FALSE(data().isLock || data().isfail || data().FailLink || data().isWin);
    EXPECT_EQ(data().tipRemain, 3);
    EXPECT_EQ(data().tickStartTime, "0");
    h.prefs.setInt("tipRemain", 0);
    h.prefs.setString("tipStart", "1700000300");
    data().resetData();
    EXPECT_EQ(data().tipRemain, 0);
    EXPECT_EQ(data().tickStartTime, "1700000300");
}

TEST_F(Progress, SecondDatasRemovesItsOwnObjectAndInstanceFindsTheNextScenes) {
    h.e().registerScene("Game", [](engine::Engine& e) {
        e.create("Datas").addComponent<Datas>();
        e.create("Datas copy").addComponent<Datas>();
    });
    h.e().registerScene("Empty", [](engine::Engine&) {});
    h.load("Game");
    Datas* first = Datas::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject(), h.e().find("Datas"));
    // The copy is looked for only after a frame has run, since its removal need not be finished
    // when load returns.
    h.frames(1);
    EXPECT_EQ(h.e().find("Datas copy"), nullptr);
    h.load("Empty");
    engine::LogCapture log;
    EXPECT_EQ(Datas::Instance(), nullptr);
    EXPECT_TRUE(log.contains("An instance of Datas is needed in the scene, but there is none."));
    h.load("Game");
    EXPECT_NE(Datas::Instance(), nullptr);
}

TEST_F(Progress, LevelFileLinesKeepEverythingButTheFinalLineFeed) {
    EXPECT_EQ(splitLines("a\r\nb\n\nc\n"), (std::vector<std::string>{"a\r", "b", "", "c", ""}));
    EXPECT_EQ(splitLines(""), (std::vector<std::string>{""}));
    // The empty piece after the last line feed is no level; an empty line inside the file still is one.
    EXPECT_EQ(levelLines("a\r\nb\n\nc\n"), (std::vector<std::string>{"a\r", "b", "", "c"}));
    // The text splits into "a", "" and ""; only the last piece is dropped, so the empty line keeps
    // its place as a level.
    EXPECT_EQ(levelLines("a\n\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(levelLines("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(levelLines(""), (std::vector<std::string>{}));
}

// Of two objects with the same name the later made wins. An inactive one is passed over, so the
// answer falls back to a, and without a match it is null.
TEST_F(Progress, GetObjectByNameGivesTheLastActiveMatch) {
    engine::GameObject& a = h.e().create("music");
    engine::GameObject& b = h.e().create("music");
    EXPECT_EQ(GameManager::getInstance().getObjectByName("music"), &b);
    b.setActive(false);
    EXPECT_EQ(GameManager::getInstance().getObjectByName("music"), &a);
    EXPECT_EQ(GameManager::getInstance().getObjectByName("none"), nullptr);
}
