// The fake social and ad services of engine/NullPlatform.h.
#include "engine/NullPlatform.h"

#include "engine/Log.h"

namespace engine {

// The posted call keeps the channel alive through self and tests open when it runs, not when it is
// posted. A service destroyed in between thus gets no callback, which matters because the
// services' callbacks capture a bare this.
void FakeChannel::post(std::function<void()> call) {
    if (!queue) {
        log::write("fake " + who_ + ": no engine attached; an answer was dropped");
        return;
    }
    queue->post([self = shared_from_this(), call = std::move(call)] {
        if (self->open) call();
    });
}

// The result is fixed when the request is made, so changing answer later does not alter one
// already posted. NotReady requests wait in held_ for answerHeld.
void FakeChannel::respond(std::function<void(bool)> deliver) {
    if (answer == FakeAnswer::NotReady) {
        held_.push_back(std::move(deliver));
        return;
    }
    const bool ok = answer == FakeAnswer::Succeed;
    post([deliver = std::move(deliver), ok] { deliver(ok); });
}

void FakeChannel::answerHeld(bool succeed) {
    // Taken out first, so a request held during the loop waits for the next answerHeld.
    auto held = std::move(held_);
    held_.clear();
    for (auto& deliver : held) post([deliver = std::move(deliver), succeed] { deliver(succeed); });
}

FakeService::~FakeService() {
    // Ads made by the service share this channel and can outlive it: closing it silences calls
    // already posted, and a null queue drops later ones.
    channel_->open = false;
    channel_->queue = nullptr;
}

void FakeSocial::authenticate(std::function<void(bool)> done) {
    channel_->respond([this, done = std::move(done)](bool ok) {
        // Set before done runs, so the callback sees it; a failure leaves an earlier sign-in
        // standing.
        if (ok) signedIn = true;
        if (done) done(ok);
    });
}

void FakeSocial::loadFriends(std::function<void(bool)> done) {
    channel_->respond([this, done = std::move(done)](bool ok) {
        // friendList is read on delivery, and a failure keeps the friends loaded before.
        if (ok) friends_ = friendList;
        if (done) done(ok);
    });
}

void FakeSocial::loadAchievements(std::function<void(std::vector<std::string>)> done) {
    channel_->respond([this, done = std::move(done)](bool ok) {
        // A failure gives an empty list, the same as a service with no achievements.
        if (done) done(ok ? achievementIds : std::vector<std::string>{});
    });
}

void FakeSocial::loadAchievementDescriptions(std::function<void(std::vector<std::string>)> done) {
    channel_->respond([this, done = std::move(done)](bool ok) {
        if (done) done(ok ? achievementDescriptions : std::vector<std::string>{});
    });
}

void FakeSocial::reportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) {
    // Recorded before the answer, so failed and held reports are listed too.
    scoresReported.emplace_back(board, score);
    channel_->respond([done = std::move(done)](bool ok) {
        if (done) done(ok);
    });
}

void FakeSocial::reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) {
    progressReported.emplace_back(achievement, progress);
    channel_->respond([done = std::move(done)](bool ok) {
        if (done) done(ok);
    });
}

void FakeBanner::load(const AdRequest&) {
    ++loads;
    // Weak, so a waiting load does not keep the banner alive; one gone or destroyed by then
    // ignores the answer.
    std::weak_ptr<FakeAd> self = shared_from_this();
    channel_->respond([self](bool ok) {
        auto ad = std::static_pointer_cast<FakeBanner>(self.lock());
        if (!ad || ad->destroyed) return;
        if (ok) {
            ad->loaded = true;
            ad->shown = true;
            if (ad->onLoaded) ad->onLoaded();
        } else if (ad->onFailedToLoad) {
            ad->onFailedToLoad(AdError{"no ad to show"});
        }
    });
}

void FakeInterstitial::show() {
    if (!canShow()) {
        raise(&InterstitialAd::onFailedToOpen, AdError{"the ad is not ready to show"});
        return;
    }
    ++shows;
    raise(&InterstitialAd::onOpened);
}

void FakeAds::initialize(std::function<void()> done) {
    ++initializeCalls;
    // The service completes its initialisation whether or not its ad networks answered.
    channel_->respond([this, done = std::move(done)](bool) {
        initialized = true;
        if (done) done();
    });
}

std::shared_ptr<BannerView> FakeAds::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    banners.push_back(std::make_shared<FakeBanner>(channel_, unitId, size, position));
    return banners.back();
}

void FakeAds::loadInterstitial(const std::string& unitId, const AdRequest&,
                               std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done) {
    // Unlike a banner's load, the request holds the ad itself, which is listed even when loading
    // fails.
    auto ad = std::make_shared<FakeInterstitial>(channel_, unitId);
    interstitials.push_back(ad);
    channel_->respond([ad, done = std::move(done)](bool ok) {
        if (ok) ad->loaded = true;
        if (!done) return;
        if (ok)
            done(ad, std::nullopt);
        else
            done(nullptr, AdError{"no ad to show"});
    });
}

}  // namespace engine
