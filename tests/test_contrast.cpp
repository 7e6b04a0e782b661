// Every text on every screen, in each of the six languages, reaches 4.5:1 against what lies behind it,
// measured on screenshots (ContrastMeter.h), and is drawn at least readable::kSmallestText canvas pixels
// high: the splash and the loading screen, the main menu with the house banner, its shop, the rate dialog,
// the leaderboard page and a notice, both level selects, the settings page, the play screen with its
// instructions, its failed-stroke line, each of its three panels and the house interstitial.
#include <algorithm>
#include <string>
#include <vector>

#include "ContrastMeter.h"
#include "app/ReadableWindow.h"
#include "MenuFixture.h"
#include "TestFolder.h"
#include "board/MainScript.h"
#include "house/HouseAds.h"
#include "house/LeaderboardOverlay.h"
#include "panels/TipClock.h"
#include "scenes/SceneTable.h"
#include "services/InterstitialAdController.h"
#include "services/RateMe.h"

namespace {

constexpr double kLeast = 4.5;

class Contrast : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        sdl_ = platform::SdlRenderer::createOffscreen({720, 1280});
        ASSERT_TRUE(sdl_);
        recorder_ = std::make_unique<contrast::InkRecorder>(*sdl_);
        adService = &house_;  // the game's own ads, drawn as the player sees them
        drawingTo(*recorder_);
        h().device.language = GetParam();
        folder_ = std::make_unique<TestFolder>("contrast");
    }
    void TearDown() override {
        MenuFixture::TearDown();
        recorder_.reset();
        sdl_.reset();
    }
    // Measures what is on screen now; `where` names it in a failure. `among`, when given, must be one of the texts measured.
    void check(const std::string& where, const std::string& among = "") {
        const auto texts = contrast::measure(e(), *recorder_, folder_->path);
        if (!among.empty()) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const contrast::Measured& t) { return t.text == among; }))
                << where << ": \"" << among << "\" not measured";
        }
        EXPECT_FALSE(texts.empty()) << where << ": no text measured";
        for (const contrast::Measured& t : texts) {
            EXPECT_GE(t.ratio, kLeast) << where << ": \"" << t.text << "\" reaches " << t.ratio << ":1 (" << t.ink << " pixels of ink)";
            // Drawn on the 720 x 1280 reference canvas, a text's pixels are its canvas size.
            EXPECT_GE(t.size, readable::kSmallestText) << where << ": \"" << t.text << "\" is " << t.size << " px";
        }
    }
    // Brings one of the play screen's panels to rest, the others out of sight.
    void panelIn(const char* name) {
        for (const char* panel : {"PanelWin", "PanelGameOver", "PanelTip"}) {
            engine::GameObject& p = object(panel);
            p.setLocalPosition({p.localPosition().x, std::string(panel) == name ? 0.0f : 670.0f, 0});
        }
    }
    house::HouseAds house_;
    std::unique_ptr<platform::SdlRenderer> sdl_;
    std::unique_ptr<contrast::InkRecorder> recorder_;
    std::unique_ptr<TestFolder> folder_;
};

}  // namespace

// Drawn as they are built, before the splash moves on.
TEST_P(Contrast, TheSplashAndTheLoadingScreen) {
    h().load("Splash");
    check("splash");
    h().load("mainMenu");
    check("loading screen", Localization::Get("loading"));
}

TEST_P(Contrast, MenusAndTheirDialogs) {
    openSettled("MainMenu");
    ASSERT_NE(e().find("adBanner"), nullptr) << "the house banner shows under the menu";
    check("main menu with the house banner", e().find("words")->getComponent<engine::Text>()->text);
    e().notify("contrastNotice", "Progress cannot be saved");
    h().frames(1);
    check("notice", e().notice());
    tap("btnShop");
    check("shop");
    e().post(engine::InputEvent::back());  // closes the shop
    h().frames(2);
    prefs().setInt(RateMe::RATEMEKEY, 5);  // the launch on which the dialog asks
    h().device.online = true;
    scenes::buildRatePrompt(e());
    h().frames(2);
    ASSERT_TRUE(e().findComponent<RateMe>()->shown());
    check("rate dialog");
    e().findComponent<RateMe>()->btnRatingRemindMeLater();
    std::vector<engine::ScoreEntry> best;
    for (int i = 0; i < 10; ++i) best.push_back({2400 - 37 * i, "2026-12-1" + std::to_string(i) + " 10:00:00"});
    LeaderboardOverlay::open(e(), best);
    h().frames(1);
    check("leaderboard page");
    e().find("LeaderboardOverlay")->getComponent<LeaderboardOverlay>()->close();
    h().frames(1);
    openSettled("LevelMenu");
    check("level select");
    openSettled("LevelMenu1");
    check("level select variant");
    openSettled("Settings");
    check("settings page");
    for (const char* name : {"colourCues", "reduceMotion"}) tap(name);  // one switch off, one on
    check("settings page, switches moved");
    openSettled("PlayCode");
    h().clipboard.held = "285KFE3ZUDEJSXDSA2UR4JQCD0";  // a look-alike: the line saying what is wrong shows
    tap("btnPaste");
    tap("btnPlay");
    check("play a code, with a code that does not read");
}

TEST_P(Contrast, ThePlayScreenAndItsPanels) {
    data().cLevel = 0;
    openSettled("Game");
    check("first level");
    MainScript& main = *e().find("main")->getComponent<MainScript>();
    GameData::getInstance().isfail = true;  // as a stroke over a lit link leaves it
    h().frames(2);
    check("failed stroke");
    GameData::getInstance().isfail = false;
    prefs().setInt(keys::tipRemain, 0);
    prefs().setString(keys::tipStart, std::to_string(tipclock::now(e().device()) - 100));
    main.OnRetryClick();
    panelIn("PanelTip");
    h().frames(22);
    check("hint panel");
    panelIn("PanelGameOver");
    h().frames(1);
    check("game-over panel");
    panelIn("PanelWin");
    h().frames(1);
    check("win panel");
    e().findComponent<InterstitialAdController>()->ShowAd();
    h().frames(2);
    ASSERT_NE(e().find("adCard"), nullptr);
    check("house interstitial", e().find("adWords")->getComponent<engine::Text>()->text);
}

INSTANTIATE_TEST_SUITE_P(Languages, Contrast, ::testing::Values("en", "es", "fr", "de", "pt", "it"));
