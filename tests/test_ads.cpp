// Advertising: the frequency cap of the interstitial, the banner's life with its screen, the bootstrap, and
// the house-ad service the game ships, all through the engine loop with the seam's fake or the house service.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/Keys.h"
#include "services/AdMobManager.h"
#include "services/BannerViewController.h"
#include "house/HouseAds.h"
#include "services/InterstitialAdController.h"

using engine::FakeAnswer;
using engine::LogCapture;

namespace {

class Interstitials : public ::testing::Test {
protected:
    InterstitialAdController& screen() {
        h.e().registerScene("Game", [](engine::Engine& e) { e.create("ads").addComponent<InterstitialAdController>(); });
        h.load("Game");
        h.frames(1);  // the preload is answered
        return *h.e().findComponent<InterstitialAdController>();
    }
    int counter() const { return h.prefs.getInt(keys::interstitialCount, -1); }
    // The player closes the ad that is up.
    void close() {
        h.ads.interstitials.back()->raise(&engine::InterstitialAd::onClosed);
        h.frames(2);  // the close arrives, the next ad is loaded
    }
    Headless h;
};

}  // namespace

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

TEST_F(Interstitials, NotReadyWhenDueKeepsCountingUntilAnAdArrives) {
    h.ads.setAnswer(FakeAnswer::NotReady);
    InterstitialAdController& ads = screen();
    for (int expected : {4, 5, 6}) {
        LogCapture log;
        ads.MostrarInterstitialCadaVariasVeces();
        EXPECT_EQ(counter(), expected);
        EXPECT_TRUE(log.contains("entra no se puede mostrar"));
        EXPECT_TRUE(log.contains("Interstitial ad is not ready yet."));
    }
    h.ads.answerHeld(true);
    h.frames(1);
    ads.MostrarInterstitialCadaVariasVeces();
    EXPECT_EQ(counter(), 0);
}

TEST_F(Interstitials, FailedLoadsAndFailedShowsAreOnlyLogged) {
    h.ads.setAnswer(FakeAnswer::Fail);
    LogCapture log;
    InterstitialAdController& ads = screen();
    EXPECT_TRUE(log.contains("Interstitial ad failed to load an ad with error : no ad to show"));
    EXPECT_EQ(ads.interstitialAd(), nullptr);
    ads.ShowAd();
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet."));

    h.ads.setAnswer(FakeAnswer::Succeed);
    ads.LoadAd();
    h.frames(1);
    ASSERT_NE(ads.interstitialAd(), nullptr);
    h.ads.interstitials.back()->showable = false;
    h.ads.interstitials.back()->raise(&engine::InterstitialAd::onFailedToOpen, engine::AdError{"busy"});
    h.frames(1);
    EXPECT_TRUE(log.contains("Interstitial ad failed to open full screen content with error : busy"));
    EXPECT_NE(ads.interstitialAd(), nullptr);  // it stays held: no reload
    EXPECT_EQ(h.ads.interstitials.size(), 2u);
}

TEST_F(Interstitials, AnswerForAGoneScreenOrAnOlderLoadIsDropped) {
    h.ads.setAnswer(FakeAnswer::NotReady);
    InterstitialAdController& ads = screen();
    ads.LoadAd();  // a second load while the first is unanswered
    h.ads.answerHeld(true);
    h.frames(1);
    EXPECT_EQ(ads.interstitialAd(), h.ads.interstitials[1]);
    EXPECT_TRUE(h.ads.interstitials[0]->destroyed);

    h.ads.setAnswer(FakeAnswer::NotReady);
    ads.LoadAd();
    h.e().registerScene("Other", [](engine::Engine&) {});
    h.load("Other");
    h.ads.answerHeld(true);
    h.frames(1);
    EXPECT_TRUE(h.ads.interstitials.back()->destroyed);
}

TEST(Banners, OneViewPerScreenReloadedByLaterRequestsAndDestroyedWithTheScreen) {
    Headless h;
    h.e().registerScene("Menu", [](engine::Engine& e) { e.create("banner").addComponent<BannerViewController>(); });
    h.e().registerScene("Other", [](engine::Engine&) {});
    h.load("Menu");
    auto& banner = *h.e().findComponent<BannerViewController>();
    LogCapture log;
    banner.LoadAd(engine::AdPosition::Bottom);
    banner.LoadAd(engine::AdPosition::Bottom);
    ASSERT_EQ(h.ads.banners.size(), 1u);
    EXPECT_EQ(h.ads.banners[0]->loads, 2);
    EXPECT_EQ(h.ads.banners[0]->position, engine::AdPosition::Bottom);
    h.frames(1);
    EXPECT_TRUE(h.ads.banners[0]->shown);
    EXPECT_TRUE(log.containsPart("Banner view loaded an ad with response : fake ad for ca-app-pub-"));
    h.ads.banners[0]->raise(&engine::BannerView::onPaid, std::int64_t{5}, std::string("EUR"));
    h.ads.banners[0]->raise(&engine::BannerView::onClicked);
    h.frames(1);
    EXPECT_TRUE(log.contains("Banner view paid 5 EUR."));
    EXPECT_TRUE(log.contains("Banner view was clicked."));
    h.load("Other");
    EXPECT_TRUE(h.ads.banners[0]->destroyed);
    EXPECT_TRUE(log.contains("Destroying banner view."));
}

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
    h.load("A");
    h.frames(1);
    EXPECT_EQ(h.ads.initializeCalls, 1);
    int managers = 0;
    h.e().forEachObject([&](engine::GameObject& o) { managers += o.getComponent<AdMobManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
    AdMobManager& m = AdMobManager::Instance();
    m.RequestBanner();
    EXPECT_EQ(h.ads.banners.back()->unitId, "tu_banner_ad_unit_id");
}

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
    engine::Image* image(const char* name) {
        engine::GameObject* o = h.e().find(name);
        return o ? o->getComponent<engine::Image>() : nullptr;
    }
    void tap(const char* name) {
        const engine::Rect r = image(name)->screenRect();
        h.tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    house::HouseAds house;
    Headless h{nullptr, LINKLIGHT_RESOURCE_DIR, &house};
    engine::Engine* e = &h.e();
};

}  // namespace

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
    EXPECT_TRUE(log.containsPart("Banner view loaded an ad with response : house ad graphic/sprites/ad_banner"));
    EXPECT_TRUE(log.contains("Banner view recorded an impression."));
    tap("adBanner");
    EXPECT_TRUE(log.contains("Banner view was clicked."));
    banner.HideAd();
    EXPECT_EQ(image("adBanner"), nullptr);
    banner.ShowAd();
    EXPECT_NE(image("adBanner"), nullptr);
    e->loadScene("Other");
    e->runFrames(1);
    EXPECT_EQ(image("adBanner"), nullptr);
}

TEST_F(HouseAdsTest, InterstitialIsAFullScreenCardThePlayerCloses) {
    e->registerScene("Game", [](engine::Engine& en) { en.create("ads").addComponent<InterstitialAdController>(); });
    e->loadScene("Game");
    e->flushSceneSwitch();
    e->runFrames(1);
    auto& ads = *e->findComponent<InterstitialAdController>();
    ASSERT_NE(ads.interstitialAd(), nullptr);
    LogCapture log;
    ads.MostrarInterstitialCadaVariasVeces();
    e->runFrames(1);
    ASSERT_NE(image("adCard"), nullptr);
    EXPECT_NEAR(image("adCard")->screenRect().h, 1280, 1);
    EXPECT_TRUE(log.contains("Interstitial ad full screen content opened."));
    EXPECT_FALSE(ads.interstitialAd()->canShow());
    tap("btnCloseAd");
    e->runFrames(1);
    EXPECT_EQ(image("adCard"), nullptr);
    EXPECT_TRUE(log.contains("Interstitial ad full screen content closed."));
    ASSERT_NE(ads.interstitialAd(), nullptr);  // the next card is loaded
    EXPECT_TRUE(ads.interstitialAd()->canShow());
    ads.ShowAd();
    e->runFrames(1);
    tap("adCard");  // a press on the card is a click, and closes it
    EXPECT_TRUE(log.contains("Interstitial ad was clicked."));
    EXPECT_EQ(image("adCard"), nullptr);
}

struct PictureCase {
    const char* language;
    const char* base;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.base << " in " << c.language; }
class HousePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(HousePicture, IsTheLanguagesWhenTheGameHasItElseTheCommonOne) {
    Headless h;
    h.device.language = GetParam().language;
    const std::string base = GetParam().base;
    const std::string own = "graphic/sprites/" + base + "_" + GetParam().language;
    const bool hasOwn = std::filesystem::exists(std::string(LINKLIGHT_RESOURCE_DIR) + "/" + own + ".png");
    EXPECT_EQ(house::housePicture(base), hasOwn ? own : "graphic/sprites/" + base);
}

INSTANTIATE_TEST_SUITE_P(Languages, HousePicture,
                         ::testing::Values(PictureCase{"en", "ad_banner"}, PictureCase{"fr", "ad_banner"}, PictureCase{"it", "ad_interstitial"},
                                           PictureCase{"de", "ad_interstitial"}),
                         [](const auto& info) { return std::string(info.param.language) + "_" + info.param.base; });
