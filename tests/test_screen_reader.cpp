// What a player who cannot see the screen is told: each screen's name as it opens, and how a level ended,
// in the player's language, through the real scenes from the splash on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Headless.h"
#include "board/MainScript.h"
#include "board/PulsorNode.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "panels/WinPanel.h"
#include "scenes/SceneTable.h"

namespace {

class ScreenReader : public ::testing::Test {
protected:
    void start(const std::string& language, const char* scene, int level = 0) {
        GameData::getInstance() = GameData();
        h.device.language = language;
        scenes::registerAll(h.e());
        h.e().startAt(scenes::kStartScene, scene, [level] { GameData::getInstance().cLevel = level; });
        h.frames(3);
        ASSERT_EQ(h.e().currentSceneName(), scene);
    }
    std::vector<std::string> told() const { return {h.device.announced.begin(), h.device.announced.end()}; }
    void win() {
        const MainScript& main = *h.e().find("main")->getComponent<MainScript>();
        for (const std::string& n : std::vector<std::string>(main.lvAnswerData))
            h.e().find("node_" + n)->getComponentInChildren<PulsorNode>()->pressNode();
        h.frames(2);
    }
    Headless h;
};

struct Told {
    const char* language;
    const char* level1, *won, *level2, *timeUp;
};

class ScreenReaderPlay : public ScreenReader, public ::testing::WithParamInterface<Told> {};

// Level 1 won at once (three stars), its Next leading to level 2 (the play screen loaded again, so told
// again), where the time runs out.
TEST_P(ScreenReaderPlay, TellsTheLevelItsWinTheNextLevelAndTheTimeRunningOut) {
    const Told& t = GetParam();
    const std::string l = t.language + std::string(": ");
    start(t.language, scenes::kGame);
    EXPECT_EQ(told(), std::vector<std::string>{l + t.level1});
    win();
    EXPECT_EQ(told(), (std::vector<std::string>{l + t.level1, l + t.won}));
    h.frames(60);  // the panel has slid in
    h.e().find("PanelWin")->getComponent<WinPanel>()->OnContinueEventHandler();
    h.frames(90);
    ASSERT_EQ(GameData::getInstance().cLevel, 1);
    EXPECT_EQ(told(), (std::vector<std::string>{l + t.level1, l + t.won, l + t.level2}));
    h.frames(121 * 60);
    EXPECT_EQ(told(), (std::vector<std::string>{l + t.level1, l + t.won, l + t.level2, l + t.timeUp}));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenReaderPlay,
                         ::testing::Values(Told{"en", "Level 1", "Level complete, 3 stars", "Level 2", "Time's up!"},
                                           Told{"fr", "Niveau 1", "Niveau terminé, 3 étoiles", "Niveau 2", "Temps écoulé\xC2\xA0!"}),
                         [](const auto& info) { return std::string(info.param.language); });

struct NamedScreen {
    const char* scene;
    const char* language;
    const char* name;
};

class ScreenReaderScreens : public ScreenReader, public ::testing::WithParamInterface<NamedScreen> {};

// Each named once, as it opens; the splash and the loading screen before it say nothing.
TEST_P(ScreenReaderScreens, NameEachScreenAsItOpens) {
    start(GetParam().language, GetParam().scene);
    h.frames(30);
    EXPECT_EQ(told(), std::vector<std::string>{std::string(GetParam().language) + ": " + GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReaderScreens,
                         ::testing::Values(NamedScreen{scenes::kMainMenu, "en", "Main menu"},
                                           NamedScreen{scenes::kMainMenu, "de", "Hauptmenü"},
                                           NamedScreen{scenes::kLevelMenu, "en", "Choose a level"},
                                           NamedScreen{scenes::kLevelMenu, "de", "Wähle ein Level"},
                                           NamedScreen{scenes::kRulesMenu, "en", "New rules"},
                                           NamedScreen{scenes::kSettings, "de", "Einstellungen"}),
                         [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.language; });

}  // namespace
