// The seam's services: calls queued for the main thread, and the social and ad fakes answering through them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Headless.h"
#include "engine/Log.h"

using namespace engine;

TEST(MainThreadQueue, RunsAtTheStartOfTheNextStepBeforeInput) {
    Headless h;
    bool ran = false;
    h.e().queueCall([&] {
        // Runs while the step drains its queue. The press posted here is seen by mouseButtonDown()
        // after this one step only because draining comes before input is read.
        ran = true;
        // Posted from a queued call, the press still belongs to this step's input.
        h.e().post(InputEvent::pointer(PointerPhase::Down, 10, 10));
    });
    // queueCall never runs the call on the spot, even from the stepping thread.
    EXPECT_FALSE(ran);
    h.frames(1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(h.e().input().mouseButtonDown());
}

TEST(MainThreadQueue, ACallQueuedWhileDrainingWaitsForTheNextStep) {
    Headless h;
    std::vector<long> frames;
    h.e().queueCall([&] {
        frames.push_back(h.e().time().frameCount());
        // Were the queue drained until empty, this call would run in the same step and both frame
        // numbers would be equal. A call that queues itself again would then keep the step from
        // ending.
        h.e().queueCall([&] { frames.push_back(h.e().time().frameCount()); });
    });
    // One step more than the two calls need, so a call that ran twice would show in the size.
    h.frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(MainThreadQueue, CallsPostedFromOtherThreadsRunOnTheSteppingThread) {
    Headless h;
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;  // touched only by the stepping thread
    // Like ran, it needs no lock: the posting threads only queue the lambda that writes it, and
    // the stepping thread runs it.
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                h.e().queueCall([&] {
                    ++ran;
                    // The && keeps a false once it is set, so one call on the wrong thread is
                    // enough to fail the test.
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
        });
    // Joining first means that all 4 x 200 = 800 calls are in the queue before the step. The zero
    // below shows that no poster ran its own call.
    for (auto& p : posters) p.join();
    EXPECT_EQ(ran, 0);
    // One step has to drain the whole backlog; a limit per step below 800 would fail here.
    h.frames(1);
    EXPECT_EQ(ran, 800);
    EXPECT_TRUE(allOnMain);
}

// ---- social ----

struct SocialCase {
    const char* name;
    FakeAnswer answer;
    // The outcome expected for all three requests, not only for the sign-in.
    bool signedIn;
};
// googletest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const SocialCase& c, std::ostream* os) { *os << c.name; }

class FakeSocialAnswers : public ::testing::TestWithParam<SocialCase> {};

TEST_P(FakeSocialAnswers, ReachTheGameOnTheNextStepNeverAtOnce) {
    Headless h;
    h.social.setAnswer(GetParam().answer);
    h.social.friendList = {"ana"};
    std::vector<std::string> got;
    h.e().social().authenticate([&](bool ok) { got.push_back(ok ? "signed in" : "not signed in"); });
    h.e().social().loadFriends([&](bool ok) { got.push_back(ok ? "friends" : "no friends"); });
    h.e().social().reportScore(42, "board", [&](bool ok) { got.push_back(ok ? "reported" : "not reported"); });
    EXPECT_TRUE(got.empty());
    // The signed-in state changes together with the answer, not when the request is made.
    EXPECT_FALSE(h.e().social().isAuthenticated());
    h.frames(1);
    const std::vector<std::string> expected =
        GetParam().signedIn ? std::vector<std::string>{"signed in", "friends", "reported"}
                            : std::vector<std::string>{"not signed in", "no friends", "not reported"};
    // Compares the order as well: answers arrive in the order in which the requests were made.
    EXPECT_EQ(got, expected);
    EXPECT_EQ(h.e().social().isAuthenticated(), GetParam().signedIn);
    // friends() is filled only by a load that succeeds, so "ana" gives 1 when signed in and 0
    // otherwise, although friendList is set in both cases.
    EXPECT_EQ(h.e().social().friends().size(), GetParam().signedIn ? 1u : 0u);
    // Checked in both cases: the fake records a score when it is sent, even if the answer is a
    // failure.
    EXPECT_EQ(h.social.scoresReported, (std::vector<std::pair<std::string, std::int64_t>>{{"board", 42}}));
}

// NotReady has no row because it gives no answer on the next step; the test below covers it.
INSTANTIATE_TEST_SUITE_P(Social, FakeSocialAnswers,
                         ::testing::Values(SocialCase{"Succeed", FakeAnswer::Succeed, true},
                                           SocialCase{"Fail", FakeAnswer::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakeSocial, NotReadyHoldsTheAnswerUntilTheTestReleasesIt) {
    Headless h;
    h.social.setAnswer(FakeAnswer::NotReady);
    int answers = 0;
    // The two weights tell the outcomes apart in one number: 1 is a single success, 2 a repeated
    // one and 100 a refusal.
    h.e().social().authenticate([&](bool ok) { answers += ok ? 1 : 100; });
    h.frames(30);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(h.social.heldCount(), 1u);
    // The argument decides the outcome of what is held; the NotReady setting stays in place for
    // later requests.
    h.social.answerHeld(true);
    EXPECT_EQ(answers, 0);  // released answers travel through the queue too
    h.frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(h.social.isAuthenticated());
}

TEST(FakeSocial, AnswersAfterTheEngineHasGoneAreDroppedWithALogLine) {
    // Lives outside the inner block so that it outlasts the engine it was attached to and can be
    // called again afterwards.
    FakeSocial social;
    int answers = 0;
    {
        MemoryPreferences prefs;
        EngineSetup setup;
        setup.prefs = &prefs;
        setup.social = &social;
        Engine engine(setup);
        // No step follows, so this answer is still queued when the engine is destroyed, and it
        // must be dropped rather than run during destruction.
        social.authenticate([&](bool) { ++answers; });  // posted, but the engine goes before its next step
    }
    // Opened after the block, so the log line can only come from the second request.
    LogCapture log;
    social.authenticate([&](bool) { ++answers; });
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(log.containsPart("no engine attached"));
}

TEST(EngineSeam, WithoutPlatformServicesEveryRequestFailsQuietly) {
    MemoryPreferences prefs;
    // Only prefs is set. The social and ad services can still be called, and they answer each
    // request with a failure on the next step, so callers need no null check.
    EngineSetup setup;
    setup.prefs = &prefs;
    Engine engine(setup);
    std::vector<std::string> got;
    engine.social().authenticate([&](bool ok) { got.push_back(ok ? "signed in" : "not signed in"); });
    engine.ads().loadInterstitial("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
        got.push_back(ad ? "ad" : "error: " + error.value_or(AdError{}).message);
    });
    engine.runFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"not signed in", "error: no ad to show"}));
    EXPECT_FALSE(engine.social().isAuthenticated());
}

// ---- ads ----

class FakeAdsTest : public ::testing::Test {
protected:
    // Declared before delivered and so destroyed after it: the fixture lets go of its ad while the
    // engine still exists.
    Headless h;
    std::vector<std::string> events;
    // Null after a failed load. A load that is still held leaves it as it was, since only the
    // completion writes it.
    std::shared_ptr<InterstitialAd> delivered;  // what the last load completion gave

    // Creates the banner without loading it and sets slots that write to events. onImpression
    // stays empty on purpose, as one test raises it to show that an unset slot is skipped.
    std::shared_ptr<BannerView> banner() {
        auto b = h.e().ads().createBanner("banner-unit", AdSize::Banner, AdPosition::Bottom);
        b->onLoaded = [this] { events.push_back("loaded"); };
        b->onFailedToLoad = [this](const AdError& e) { events.push_back("failed: " + e.message); };
        b->onClicked = [this] { events.push_back("clicked"); };
        b->onPaid = [this](std::int64_t v, const std::string& c) { events.push_back("paid " + std::to_string(v) + " " + c); };
        return b;
    }
    // Asks for an interstitial and steps once; the ad, when one came, has its event slots set.
    std::shared_ptr<InterstitialAd> loadInterstitial() {
        h.e().ads().loadInterstitial("interstitial-unit", AdRequest{}, [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            events.push_back(ad ? "ad" : "error: " + error.value_or(AdError{}).message);
            delivered = ad;
        });
        h.frames(1);
        // With a held or failed load there is no ad to set up. An ad released later by answerHeld
        // therefore has no event slots from here.
        if (delivered) {
            delivered->onOpened = [this] { events.push_back("opened"); };
            delivered->onClosed = [this] { events.push_back("closed"); };
            delivered->onFailedToOpen = [this](const AdError&) { events.push_back("failed to open"); };
        }
        return delivered;
    }
};

TEST_F(FakeAdsTest, BannerLoadsOnTheNextStepAndTheServiceShowsIt) {
    auto b = banner();
    b->load(AdRequest{});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(b->responseInfo(), "");
    h.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    ASSERT_EQ(h.ads.banners.size(), 1u);
    const FakeBanner& fake = *h.ads.banners[0];
    // No show call was made: a successful load alone puts the banner on screen.
    EXPECT_TRUE(fake.shown);
    EXPECT_EQ(fake.position, AdPosition::Bottom);
    EXPECT_NE(b->responseInfo(), "");
    b->hide();
    EXPECT_FALSE(fake.shown);
}

TEST_F(FakeAdsTest, FailedBannerLoadReportsTheErrorAndShowsNothing) {
    h.ads.setAnswer(FakeAnswer::Fail);
    auto b = banner();
    b->load(AdRequest{});
    h.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: no ad to show"}));
    // The fake's record exists from createBanner on, so it can be read even though the load
    // failed.
    EXPECT_FALSE(h.ads.banners[0]->shown);
}

TEST_F(FakeAdsTest, EventsRaisedByTheServiceArriveNextStepAndStopOnceDestroyed) {
    auto b = banner();
    // The slot is named by a member pointer, followed by the arguments its handler takes. No load
    // is needed before an event can be raised.
    h.ads.banners[0]->raise(&BannerView::onPaid, 120, "EUR");
    h.ads.banners[0]->raise(&BannerView::onImpression);  // no slot set: skipped
    EXPECT_TRUE(events.empty());
    h.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"paid 120 EUR"}));
    h.ads.banners[0]->raise(&BannerView::onClicked);
    b->load(AdRequest{});
    // Two deliveries are pending here, the click and the load's answer. destroy() must cancel
    // both, so events still holds only the earlier payment.
    b->destroy();  // before the step that would deliver them
    h.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"paid 120 EUR"}));
}

TEST_F(FakeAdsTest, InterstitialShowsOnceThenFailsToOpen) {
    auto ad = loadInterstitial();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->canShow());
    ad->show();
    // canShow() turns false within show() itself, while onOpened waits for the next step.
    EXPECT_FALSE(ad->canShow());
    h.frames(1);
    // Queued before the second show(), which is why "closed" comes ahead of "failed to open"
    // although one step delivers both.
    h.ads.interstitials.back()->raise(&InterstitialAd::onClosed);
    ad->show();
    h.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ad", "opened", "closed", "failed to open"}));
    // The refused second show() is not counted.
    EXPECT_EQ(h.ads.interstitials.back()->shows, 1);
}

TEST_F(FakeAdsTest, InterstitialThatFailsGivesAnErrorAndNoAd) {
    h.ads.setAnswer(FakeAnswer::Fail);
    EXPECT_FALSE(loadInterstitial());
    EXPECT_EQ(events, (std::vector<std::string>{"error: no ad to show"}));
}

TEST_F(FakeAdsTest, NotReadyInterstitialArrivesOnlyWhenReleased) {
    h.ads.setAnswer(FakeAnswer::NotReady);
    EXPECT_FALSE(loadInterstitial());
    h.frames(10);
    EXPECT_TRUE(events.empty());
    h.ads.answerHeld(true);
    h.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ad"}));
    EXPECT_TRUE(delivered);
    ASSERT_EQ(h.ads.interstitials.size(), 1u);
    // Switches off showing alone: the ad was delivered and never shown, yet canShow() must follow
    // this flag.
    h.ads.interstitials[0]->showable = false;  // loaded, yet the service will not show it
    EXPECT_FALSE(h.ads.interstitials[0]->canShow());
}

TEST_F(FakeAdsTest, InitialiseCompletesOnTheNextStep) {
    int done = 0;
    h.e().ads().initialize([&] { ++done; });
    EXPECT_EQ(done, 0);
    // The flag is set along with the completion, not by the call to initialize().
    EXPECT_FALSE(h.ads.initialized);
    h.frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(h.ads.initialized);
}

// A headless game plays as long as it is asked (the real headless game's audio is the recording one): what the
// quiet platform keeps of its calls is their count and the last few, so its memory stays flat.
TEST(QuietPlatform, KeepsACountAndTheLastCallsOnly) {
    Headless h;
    constexpr int kMany = 5000;
    const auto music = h.audio.loadClip("sound/music");
    // The oldest of 5001 voices, so a plain keep-the-last-few rule would drop it first. It has to
    // stay because it is still playing and can still be changed or stopped by its number.
    const int loop = h.audio.play(*music, true, 0.5f);
    const auto click = h.audio.loadClip("sound/click");
    int last = 0;
    for (int i = 0; i < kMany; ++i) last = h.audio.play(*click, false, 1);
    // The one extra voice is the loop, kept on top of the most recent ones.
    EXPECT_LE(h.audio.voices().size(), RecentCalls<int>::kKept + 1);
    // Counts all 5000 plays although few voices are kept. The clip is asked for by its last path
    // part, not by the full path it was loaded with.
    EXPECT_EQ(h.audio.playCount("click"), kMany);
    EXPECT_EQ(h.audio.voices().back().file, "sound/click");
    // The loop still playing is kept whatever came after it, and a voice's number stays its own.
    EXPECT_TRUE(h.audio.isPlaying(loop));
    h.audio.setVolume(loop, 0.25f);
    h.audio.stop(last);
    EXPECT_TRUE(h.audio.isPlaying(loop));
    h.audio.stop(loop);
    EXPECT_FALSE(h.audio.isPlaying(loop));
    // Asking about a number that no play() here returned gives false instead of failing.
    EXPECT_FALSE(h.audio.isPlaying(last + 1));

    for (int i = 0; i < kMany; ++i) {
        h.e().device().openUrl("https://example.org/" + std::to_string(i));
        h.e().ads().createBanner("unit", AdSize::Banner, AdPosition::Bottom);
        // Null completions are accepted, here and in the two social calls below.
        h.e().ads().loadInterstitial("unit", AdRequest{}, nullptr);
        h.e().social().reportScore(i, "board", nullptr);
        h.e().social().reportProgress("achievement", i, nullptr);
        // Steps at 0, 100 and so on up to 4900, so queued answers are drained along the way
        // instead of piling up for the whole loop.
        if (i % 100 == 0) h.frames(1);
    }
    // Delivers what the last 99 rounds queued after the step at 4900.
    h.frames(1);
    EXPECT_EQ(h.device.openedUrls.size(), RecentCalls<std::string>::kKept);
    // size() is what is kept, while count() goes on rising to 5000.
    EXPECT_EQ(h.device.openedUrls.count(), static_cast<std::size_t>(kMany));
    EXPECT_EQ(h.device.openedUrls.back(), "https://example.org/" + std::to_string(kMany - 1));
    EXPECT_EQ(h.ads.banners.size(), RecentCalls<int>::kKept);
    EXPECT_EQ(h.ads.banners.count(), static_cast<std::size_t>(kMany));
    EXPECT_EQ(h.ads.interstitials.size(), RecentCalls<int>::kKept);
    EXPECT_EQ(h.social.scoresReported.size(), RecentCalls<int>::kKept);
    // The newest entry is kept and the oldest go: the last score sent was 4999.
    EXPECT_EQ(h.social.scoresReported.back().second, kMany - 1);
    EXPECT_EQ(h.social.progressReported.count(), static_cast<std::size_t>(kMany));
}
