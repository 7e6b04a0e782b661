// Advertising: the frequency cap of the interstitial, the banner's life with its screen, the bootstrap, and
// the house-ad service the game ships, all through the engine loop with the seam's fake or the house service.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "services/AdMobManager.h"
#include "services/BannerViewController.h"
#include "house/HouseAds.h"
#include "services/InterstitialAdController.h"
#include "services/Localization.h"

using engine::FakeAnswer;
using engine::LogCapture;

namespace {

// Drives the controller against the fake ad service. What the fake was told with setAnswer before
// screen() runs decides how the controller's first load ends.
class Interstitials : public ::testing::Test {
protected:
    // Loads a scene holding only the controller and returns it. The reference is good until
    // another scene is loaded, because the controller goes with its screen.
    InterstitialAdController& screen() {
        h.e().registerScene("Game", [](engine::Engine& e) { e.create("ads").addComponent<InterstitialAdController>(); });
        h.load("Game");
        h.frames(1);  // the preload is answered
        return *h.e().findComponent<InterstitialAdController>();
    }
    // The default of -1 keeps a counter that was never stored apart from one that was reset to 0.
    int counter() const { return h.prefs.getInt(keys::interstitialCount, -1); }
    // The player closes the ad that is up.
    void close() {
        // The last entry is the newest ad, so this is right only while no later load has been
        // asked for.
        h.ads.interstitials.back()->raise(&engine::InterstitialAd::onClosed);
        h.frames(2);  // the close arrives, the next ad is loaded
    }
    Headless h;
};

}  // namespace

// A due call resets the stored count to 0. On a fresh install the first call already counts as 4
// and shows. After that the calls give 1, then 2, and the third is due again, so the cap is
// reached at 3 or more.
TEST_F(Interstitials, EveryThirdCompletionShowsAnAdFromTheFirstOnAFreshInstall) {
    InterstitialAdController& ads = screen();
    LogCapture log;
    ads.MostrarInterstitialCadaVariasVeces();
    EXPECT_TRUE(log.contains("mostrarinterstitial 4"));
    EXPECT_TRUE(log.contains("entra if muestra anunvio."));
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(h.ads.interstitials.back()->shows, 1);
    close();
    ASSERT_EQ(h.ads.interstitials.size(), 2u);  // a new one was asked for at once
    // Below the cap the count is only stored. The replacement ad is loaded and ready, so it is the
    // count alone that holds it back.
    for (int expected : {1, 2}) {
        ads.MostrarInterstitialCadaVariasVeces();
        EXPECT_EQ(counter(), expected);
    }
    EXPECT_EQ(h.ads.interstitials.back()->shows, 0);
    ads.MostrarInterstitialCadaVariasVeces();
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(h.ads.interstitials.back()->shows, 1);
    EXPECT_TRUE(h.ads.interstitials.front()->destroyed);  // the shown one went when the next was loaded
}

// A due call without a ready ad keeps the increased count instead of resetting it, so the cap
// stays reached: 4, 5, 6, and the first call after an ad arrives shows it and stores 0.
TEST_F(Interstitials, NotReadyWhenDueKeepsCountingUntilAnAdArrives) {
    // Must come before screen(), so that the controller's own first load is the one left
    // unanswered.
    h.ads.setAnswer(FakeAnswer::NotReady);
    InterstitialAdController& ads = screen();
    for (int expected : {4, 5, 6}) {
        // A new capture for each round, so a message from an earlier call cannot satisfy the
        // checks of this one.
        LogCapture log;
        ads.MostrarInterstitialCadaVariasVeces();
        EXPECT_EQ(counter(), expected);
        EXPECT_TRUE(log.contains("entra no se puede mostrar"));
        EXPECT_TRUE(log.contains("Interstitial ad is not ready yet."));
    }
    // Answers the waiting load with success; the frame after it delivers the answer to the
    // controller.
    h.ads.answerHeld(true);
    h.frames(1);
    ads.MostrarInterstitialCadaVariasVeces();
    EXPECT_EQ(counter(), 0);
}

TEST_F(Interstitials, FailedLoadsAndFailedShowsAreOnlyLogged) {
    h.ads.setAnswer(FakeAnswer::Fail);
    // Starts before screen() because the failure is logged while the first load is answered there.
    LogCapture log;
    InterstitialAdController& ads = screen();
    EXPECT_TRUE(log.contains("Interstitial ad failed to load an ad with error : no ad to show"));
    EXPECT_EQ(ads.interstitialAd(), nullptr);
    ads.ShowAd();
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet."));

    h.ads.setAnswer(FakeAnswer::Succeed);
    // A failed load is not repeated by the controller in this case, so the test asks again itself
    // once the fake succeeds.
    ads.LoadAd();
    h.frames(1);
    ASSERT_NE(ads.interstitialAd(), nullptr);
    h.ads.interstitials.back()->showable = false;
    h.ads.interstitials.back()->raise(&engine::InterstitialAd::onFailedToOpen, engine::AdError{"busy"});
    h.frames(1);
    EXPECT_TRUE(log.contains("Interstitial ad failed to open full screen content with error : busy"));
    EXPECT_NE(ads.interstitialAd(), nullptr);  // it stays held: no reload
    // The two are the failed first load and the one asked for above. A third would mean that the
    // failed show had triggered a reload.
    EXPECT_EQ(h.ads.interstitials.size(), 2u);
}

// Loads may be answered late. An ad that arrives for a load that was since replaced, or for a
// controller that is gone, must be destroyed and not kept.
TEST_F(Interstitials, AnswerForAGoneScreenOrAnOlderLoadIsDropped) {
    h.ads.setAnswer(FakeAnswer::NotReady);
    InterstitialAdController& ads = screen();
    ads.LoadAd();  // a second load while the first is unanswered
    h.ads.answerHeld(true);
    h.frames(1);
    // Index 0 is the load made when the screen started and index 1 the one asked for above. Both
    // are answered together, and the later request wins.
    EXPECT_EQ(ads.interstitialAd(), h.ads.interstitials[1]);
    EXPECT_TRUE(h.ads.interstitials[0]->destroyed);

    h.ads.setAnswer(FakeAnswer::NotReady);
    ads.LoadAd();
    h.e().registerScene("Other", [](engine::Engine&) {});
    // The controller goes with its scene while its third load is still open, so the ads reference
    // must not be used from here on.
    h.load("Other");
    h.ads.answerHeld(true);
    h.frames(1);
    EXPECT_TRUE(h.ads.interstitials.back()->destroyed);
}

// The controller keeps one view and loads it again on later requests; the view ends when the
// screen's objects do.
TEST(Banners, OneViewPerScreenReloadedByLaterRequestsAndDestroyedWithTheScreen) {
    Headless h;
    h.e().registerScene("Menu", [](engine::Engine& e) { e.create("banner").addComponent<BannerViewController>(); });
    h.e().registerScene("Other", [](engine::Engine&) {});
    h.load("Menu");
    auto& banner = *h.e().findComponent<BannerViewController>();
    LogCapture log;
    banner.LoadAd(engine::AdPosition::Bottom);
    // The second request must reuse the view, hence one banner with two loads and not two banners
    // stacked on each other.
    banner.LoadAd(engine::AdPosition::Bottom);
    ASSERT_EQ(h.ads.banners.size(), 1u);
    EXPECT_EQ(h.ads.banners[0]->loads, 2);
    EXPECT_EQ(h.ads.banners[0]->position, engine::AdPosition::Bottom);
    h.frames(1);
    EXPECT_TRUE(h.ads.banners[0]->shown);
    EXPECT_TRUE(log.containsPart("Banner view loaded an ad with response : fake ad for ca-app-pub-"));
    // Events raised on the fake reach the controller's log on the next frame, so the checks come
    // after a step.
    h.ads.banners[0]->raise(&engine::BannerView::onPaid, std::int64_t{5}, std::string("EUR"));
    h.ads.banners[0]->raise(&engine::BannerView::onClicked);
    h.frames(1);
    EXPECT_TRUE(log.contains("Banner view paid 5 EUR."));
    EXPECT_TRUE(log.contains("Banner view was clicked."));
    h.load("Other");
    EXPECT_TRUE(h.ads.banners[0]->destroyed);
    EXPECT_TRUE(log.contains("Destroying banner view."));
}

// The view exists even though its load failed, which is why banners[0] can be read, but it must
// not be shown.
TEST(Banners, FailedLoadIsLogged) {
    Headless h;
    h.ads.setAnswer(FakeAnswer::Fail);
    auto& banner = h.e().create("banner").addComponent<BannerViewController>();
    LogCapture log;
    banner.LoadAd(engine::AdPosition::Bottom);
    h.frames(1);
    EXPECT_TRUE(log.contains("Banner view failed to load an ad with error : no ad to show"));
    EXPECT_FALSE(h.ads.banners[0]->shown);
}

TEST(AdBootstrap, StartsTheServiceOnceAndACopyRemovesItself) {
    Headless h;
    h.e().registerScene("A", [](engine::Engine& e) { e.create("AdMobManager").addComponent<AdMobManager>(); });
    h.load("A");
    // The manager from the first load survives the switch, so building the scene again makes a
    // second one, which has to remove itself without starting the service again.
    h.load("A");
    h.frames(1);
    EXPECT_EQ(h.ads.initializeCalls, 1);
    int managers = 0;
    // Walks all objects instead of asking Instance(), which returns a single manager and would not
    // reveal a leftover copy.
    h.e().forEachObject([&](engine::GameObject& o) { managers += o.getComponent<AdMobManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
    AdMobManager& m = AdMobManager::Instance();
    m.RequestBanner();
    EXPECT_EQ(h.ads.banners.back()->unitId, "tu_banner_ad_unit_id");
}

// No scene here builds a manager, so the first Instance() call has to create it. Later calls, also
// after a scene switch, return the same object, and the service is started once.
TEST(AdBootstrap, InstanceMakesASurvivingManagerWhenNoSceneHoldsOne) {
    Headless h;
    AdMobManager& m = AdMobManager::Instance();
    EXPECT_EQ(&AdMobManager::Instance(), &m);
    EXPECT_EQ(m.gameObject().name(), "AdMobManager");
    h.e().registerScene("B", [](engine::Engine&) {});
    h.load("B");
    EXPECT_EQ(&AdMobManager::Instance(), &m);
    EXPECT_EQ(h.ads.initializeCalls, 1);
}

namespace {

// The house service in a headless engine, with the game's built pictures.
class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        h.e().registerScene("Screen", [](engine::Engine&) {});
        h.e().registerScene("Other", [](engine::Engine&) {});
        h.load("Screen");
    }
    // Null when no object has that name, which the cases read as the ad not being on screen.
    engine::Image* image(const char* name) {
        engine::GameObject* o = h.e().find(name);
        return o ? o->getComponent<engine::Image>() : nullptr;
    }
    // Presses the middle of the picture. The picture must exist, since its pointer is not checked
    // here.
    void tap(const char* name) {
        const engine::Rect r = image(name)->screenRect();
        h.tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // A screen with the interstitial controller, its first card loaded.
    InterstitialAdController& playScreen() {
        // Does through the engine what screen() does for the fake: the switch is completed at
        // once, then one frame lets the controller's first load be answered.
        e->registerScene("Game", [](engine::Engine& en) { en.create("ads").addComponent<InterstitialAdController>(); });
        e->loadScene("Game");
        e->flushSceneSwitch();
        e->runFrames(1);
        return *e->findComponent<InterstitialAdController>();
    }
    // Declared before h, which is given its address: members are destroyed in reverse order, so
    // the service outlives the engine that uses it.
    house::HouseAds house;
    Headless h{nullptr, LINKLIGHT_RESOURCE_DIR, &house};
    engine::Engine* e = &h.e();
};

}  // namespace

// Follows one house banner from request to scene change. Its picture is present exactly while the
// banner is meant to be seen.
TEST_F(HouseAdsTest, BannerIsAStripAtTheBottomThatGoesWithItsScreen) {
    auto& banner = e->create("banner").addComponent<BannerViewController>();
    LogCapture log;
    banner.LoadAd(engine::AdPosition::Bottom);
    EXPECT_EQ(image("adBanner"), nullptr);  // arrives on the next step, as a network ad would
    e->runFrames(2);
    ASSERT_NE(image("adBanner"), nullptr);
    const engine::Rect r = image("adBanner")->screenRect();
    EXPECT_NEAR(r.y + r.h, 1280, 20);
    EXPECT_NEAR(r.w, 640, 1);
    EXPECT_TRUE(log.containsPart("Banner view loaded an ad with response : house ad promo"));
    EXPECT_TRUE(log.contains("Banner view recorded an impression."));
    tap("adBanner");
    EXPECT_TRUE(log.contains("Banner view was clicked."));
    // Hiding takes the picture off the screen but keeps the loaded ad, so ShowAd brings it back
    // without another LoadAd.
    banner.HideAd();
    EXPECT_EQ(image("adBanner"), nullptr);
    banner.ShowAd();
    EXPECT_NE(image("adBanner"), nullptr);
    e->loadScene("Other");
    e->runFrames(1);
    EXPECT_EQ(image("adBanner"), nullptr);
}

TEST_F(HouseAdsTest, InterstitialIsAFullScreenCardThePlayerCloses) {
    InterstitialAdController& ads = playScreen();
    ASSERT_NE(ads.interstitialAd(), nullptr);
    LogCapture log;
    // The first call on fresh preferences is already due, so one call is enough to open the card.
    ads.MostrarInterstitialCadaVariasVeces();
    e->runFrames(1);
    ASSERT_NE(image("adCard"), nullptr);
    EXPECT_NEAR(image("adCard")->screenRect().h, 1280, 1);
    EXPECT_TRUE(log.contains("Interstitial ad full screen content opened."));
    // A card can be shown once; the controller needs a newly loaded one for the next time.
    EXPECT_FALSE(ads.interstitialAd()->canShow());
    // Lets the half second pass in which the card ignores presses; without this wait the close
    // button would do nothing.
    e->runFrames(30);
    tap("btnCloseAd");
    e->runFrames(1);
    EXPECT_EQ(image("adCard"), nullptr);
    EXPECT_TRUE(log.contains("Interstitial ad full screen content closed."));
    ASSERT_NE(ads.interstitialAd(), nullptr);  // the next card is loaded
    EXPECT_TRUE(ads.interstitialAd()->canShow());
    // ShowAd shows the held card directly, without the counter, which the call above has just set
    // back to 0.
    ads.ShowAd();
    e->runFrames(31);  // past the moment the card takes no press
    tap("adCard");  // a press on the card is a click, and closes it
    EXPECT_TRUE(log.contains("Interstitial ad was clicked."));
    EXPECT_EQ(image("adCard"), nullptr);
}

// The card takes no press for its first half second: a tap meant for the win panel's Next, under the finger
// as the card appears, is neither a click on the ad nor a close.
TEST_F(HouseAdsTest, TheCardTakesNoPressForHalfASecond) {
    InterstitialAdController& ads = playScreen();
    LogCapture log;
    ads.MostrarInterstitialCadaVariasVeces();
    e->runFrames(1);
    // Both targets are tried because they act differently: a press on the card would count as a
    // click, one on the button as a close.
    tap("adCard");
    tap("btnCloseAd");
    e->runFrames(20);  // 0.4 s since it appeared
    tap("adCard");
    EXPECT_NE(image("adCard"), nullptr);
    EXPECT_FALSE(log.contains("Interstitial ad was clicked."));
    EXPECT_FALSE(log.contains("Interstitial ad full screen content closed."));
    // Six more frames carry the card past its half second, and the same button that was ignored
    // before now closes it.
    e->runFrames(6);
    tap("btnCloseAd");
    EXPECT_EQ(image("adCard"), nullptr);
    EXPECT_TRUE(log.contains("Interstitial ad full screen content closed."));
}

// One language and progress, with the texts expected from successive banner loads.
struct PitchShown {
    const char* language;
    int levelPassed;
    std::vector<std::string> words;  // the banners' words, in turn
};
// GoogleTest finds this by its name and uses it to describe the parameter in its output.
void PrintTo(const PitchShown& c, std::ostream* os) { *os << c.language << ", passed " << c.levelPassed; }
class HousePitch : public ::testing::TestWithParam<PitchShown> {};

// The ads speak of the game's own other things, in the player's language, taking turns; never of the game itself.
TEST_P(HousePitch, TakesTurnsInThePlayersLanguage) {
    // GameData is shared by the whole process, so progress left by an earlier case has to be
    // cleared first.
    GameData::getInstance() = GameData();
    GameData::getInstance().levelPassed = GetParam().levelPassed;
    // Entries stand for levels 1, 2 and 3. Only the third is below three stars, which is why the
    // expected words name level 3.
    GameData::getInstance().lvStar = {3, 3, 1};
    house::HouseAds house;
    Headless h{nullptr, LINKLIGHT_RESOURCE_DIR, &house};
    // Set before the scene with the texts is loaded, so that Localization starts with the player's
    // language known.
    h.device.language = GetParam().language;
    h.e().registerScene("Texts", [](engine::Engine& e) {
        auto& texts = e.create("Localization").addComponent<Localization>();
        for (const char* code : {"en", "es", "fr", "de", "pt", "it"})
            if (auto file = e.resources().text(std::string("lang/") + code)) texts.languages.push_back(std::move(*file));
    });
    h.load("Texts");
    auto& banner = h.e().create("banner").addComponent<BannerViewController>();
    for (const std::string& expected : GetParam().words) {
        // Each load moves on to the next pitch while the banner component stays the same.
        banner.LoadAd(engine::AdPosition::Bottom);
        h.frames(2);
        engine::GameObject* words = h.e().find("adBanner")->child("words");
        ASSERT_NE(words, nullptr);
        const std::string shown = words->getComponent<engine::Text>()->text;
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(shown.find("Linklight"), std::string::npos);
    }
}

// The block offered is the twenty levels after the one the player is in: 3 passed lies in 1-20, so
// 21-40 is offered behind level 20; 25 lies in 21-40, so 41-60 behind level 40. The fourth English
// text equals the first, which shows that three pitches take turns.
INSTANTIATE_TEST_SUITE_P(
    Languages, HousePitch,
    ::testing::Values(PitchShown{"en", 3, {"Levels 21-40 are waiting: win level 20 to open them", "Level 3: can you win it with three stars?",
                                           "How does your total compare? See the leaderboard",
                                           "Levels 21-40 are waiting: win level 20 to open them"}},
                      PitchShown{"de", 25, {"Die Level 41-60 warten: gewinne Level 40, um sie zu öffnen",
                                            "Level 3: schaffst du es mit drei Sternen?"}}));
