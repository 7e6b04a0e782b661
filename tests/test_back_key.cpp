// The back key: an open dialog or page over the screen (the leaderboard page, the interstitial card, the rate
// prompt) takes it first and closes; only a press nobody holds moves the screen.
#include <gtest/gtest.h>

#include <functional>

#include "Headless.h"
#include "engine/BackKey.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "scenes/SceneTable.h"
#include "house/HouseAds.h"
#include "services/InterstitialAdController.h"
#include "house/LeaderboardOverlay.h"
#include "services/Localization.h"
#include "services/RateMe.h"
#include "services/musicScript.h"

namespace {

// The play screen (where the back key leaves for the level select) with the music object behind it.
class OverPlayScreen : public ::testing::Test {
protected:
    OverPlayScreen() {
        GameData::getInstance() = GameData();
        h.e().registerScene("Start", [](engine::Engine& e) {
            e.create("Localization").addComponent<Localization>().languages.push_back(*e.resources().text("lang/en"));
            e.create("music").addComponent<musicScript>();
        });
        for (const char* name : {scenes::kMainMenu, scenes::kLevelMenu}) h.e().registerScene(name, [](engine::Engine&) {});
        h.e().registerScene(scenes::kGame, [](engine::Engine& e) { e.create("ads").addComponent<InterstitialAdController>(); });
        h.load("Start");
        h.frames(2);  // the music object starts and brings up the main menu
        h.load(scenes::kGame);
        h.frames(2);  // the interstitial is loaded
    }
    void back() {
        h.e().post(engine::InputEvent::back());
        h.frames(1);
    }
    house::HouseAds house;
    Headless h{nullptr, LINKLIGHT_RESOURCE_DIR, &house};
};

struct OverlayCase {
    const char* name;
    std::function<void(Headless&)> open;
    std::function<bool(Headless&)> isOpen;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class Overlay : public OverPlayScreen, public ::testing::WithParamInterface<OverlayCase> {};

}  // namespace

TEST_P(Overlay, BackClosesOnlyTheOverlayAndTheNextBackLeavesTheScreen) {
    GetParam().open(h);
    h.frames(2);
    ASSERT_TRUE(GetParam().isOpen(h));
    back();
    EXPECT_FALSE(GetParam().isOpen(h));
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), scenes::kGame);
    back();
    EXPECT_EQ(h.e().currentSceneName(), scenes::kLevelMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, Overlay,
    ::testing::Values(
        OverlayCase{"Leaderboard", [](Headless& h) { LeaderboardOverlay::open(h.e(), {{308, "2026-12-23 10:00:00"}}); },
                    [](Headless& h) { return h.e().find("LeaderboardOverlay") != nullptr; }},
        OverlayCase{"Interstitial", [](Headless& h) { h.e().findComponent<InterstitialAdController>()->MostrarInterstitialCadaVariasVeces(); },
                    [](Headless& h) { return h.e().find("adCard") != nullptr; }},
        OverlayCase{"RatePrompt",
                    [](Headless& h) {
                        h.prefs.setInt(RateMe::RATEMEKEY, 5);
                        h.device.online = true;
                        scenes::buildRatePrompt(h.e());
                    },
                    [](Headless& h) {
                        const RateMe* prompt = h.e().findComponent<RateMe>();
                        return prompt && prompt->shown();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverPlayScreen, BackOnTheRatePromptMeansLater) {
    h.prefs.setInt(RateMe::RATEMEKEY, 5);
    h.device.online = true;
    scenes::buildRatePrompt(h.e());
    h.frames(2);
    ASSERT_TRUE(h.e().findComponent<RateMe>()->shown());
    back();
    EXPECT_FALSE(h.e().findComponent<RateMe>()->shown());
    EXPECT_EQ(h.prefs.getInt(RateMe::RATEMEKEY, 0), 9);  // the turn is used, the asking goes on
    EXPECT_EQ(h.audio.playCount("click"), 1);
    EXPECT_TRUE(h.device.openedUrls.empty());
}

TEST_F(OverPlayScreen, TheLatestLiveHolderTakesThePress) {
    auto& first = h.e().create("first").addComponent<engine::BackKeyHolder>();
    auto& second = h.e().create("second").addComponent<engine::BackKeyHolder>();
    std::vector<std::string> took;
    first.onBack = [&] { took.push_back("first"); };
    second.onBack = [&] { took.push_back("second"); };
    h.frames(1);
    back();
    second.gameObject().setActive(false);  // a hidden page lets go
    back();
    first.setEnabled(false);
    back();  // nobody holds it: the screen moves
    EXPECT_EQ(took, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(h.e().currentSceneName(), scenes::kLevelMenu);
}
