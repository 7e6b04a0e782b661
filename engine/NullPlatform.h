#pragma once
// The quiet platform: preferences in memory, audio that records what it was asked to play, a device whose
// language and clock the caller sets, social and ad services that answer as told. Tests use these; so does the
// game where a real one is not available.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Platform.h"

namespace engine {

// What a quiet service keeps of one kind of call: how many there were, and the last kKept of them, oldest
// first. A headless game plays as long as it is asked, so its memory stays flat however long that is.
template <class T>
class RecentCalls {
public:
    static constexpr std::size_t kKept = 64;
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;
    using iterator = const_iterator;

    void push_back(T call) {
        ++count_;
        kept_.push_back(std::move(call));
        if (kept_.size() > kKept) kept_.pop_front();
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(T(std::forward<Args>(args)...));
    }
    // Every call there was, kept or not.
    std::size_t count() const { return count_; }
    // The calls kept.
    std::size_t size() const { return kept_.size(); }
    bool empty() const { return kept_.empty(); }
    const T& operator[](std::size_t i) const { return kept_[i]; }
    T& operator[](std::size_t i) { return kept_[i]; }
    const T& front() const { return kept_.front(); }
    const T& back() const { return kept_.back(); }
    const_iterator begin() const { return kept_.begin(); }
    const_iterator end() const { return kept_.end(); }
    friend bool operator==(const RecentCalls& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::deque<T> kept_;
    std::size_t count_ = 0;
};

class MemoryPreferences : public PreferenceStore {
public:
    int getInt(const std::string& key, int fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void clear() { values_.clear(); }

private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

// Plays nothing; what was played is kept for tests to see: how many times each file was started, every loop
// still playing, and the last few voices.
class RecordingAudio : public AudioBackend {
public:
    struct Clip : AudioClip {
        std::string file;
    };
    struct Voice {
        std::string file;
        bool loop = false;
        float volume = 1;
        bool playing = true;
    };
    std::shared_ptr<AudioClip> loadClip(const std::string& file) override;
    int play(const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    // The voices kept, oldest first.
    std::vector<Voice> voices() const;
    // How many times a file whose name contains `part` was started.
    int playCount(const std::string& part) const;

private:
    Voice* voice(int id);
    std::map<int, Voice> voices_;  // by voice number
    std::map<std::string, int> starts_;  // by file
    int nextVoice_ = 0;
};

class FakeDevice : public DeviceBackend {
public:
    std::string language = "en";
    bool online = false;
    std::int64_t clock = 1'700'000'000;
    RecentCalls<std::string> openedUrls;
    PlatformId platform = PlatformId::Desktop;
    std::string page;  // the page's address, as in a browser; empty: an installed game

    PlatformId platformId() const override { return platform; }
    std::string pageAddress() const override { return page; }
    std::string preferredLanguage() const override { return language; }
    bool networkReachable() const override { return online; }
    bool openUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    std::int64_t localClockSeconds() const override { return clock; }
    // What a screen reader was told, each as "LANGUAGE: TEXT".
    RecentCalls<std::string> announced;
    void announce(const std::string& text, const std::string& language) override { announced.push_back(language + ": " + text); }
};

// A clipboard of this process alone: what the game copies stays here, and a test puts there what a player
// would have copied elsewhere. A refusing one takes nothing, as a system clipboard may.
class MemoryClipboard : public ClipboardBackend {
public:
    std::string held;
    bool refuses = false;
    RecentCalls<std::string> copied;  // every text the game asked to copy, taken or not

    bool setText(const std::string& text) override {
        copied.push_back(text);
        if (refuses) return false;
        held = text;
        return true;
    }
    std::string text() const override { return held; }
};

// How a fake service answers the requests that follow.
enum class FakeAnswer {
    Succeed,   // on the next step, as a success
    Fail,      // on the next step, as a failure
    NotReady,  // not yet: the answer is held until answerHeld
};

// Where a fake service and the ads it made send their answers. It outlives both; once the service is gone
// nothing more is delivered, and without an engine attached an answer is logged and dropped.
class FakeChannel : public std::enable_shared_from_this<FakeChannel> {
public:
    explicit FakeChannel(std::string who) : who_(std::move(who)) {}
    FakeAnswer answer = FakeAnswer::Succeed;
    MainThreadQueue* queue = nullptr;
    bool open = true;

    // Runs call at the start of the engine's next step.
    void post(std::function<void()> call);
    // Answers one request as `answer` says: deliver(true or false) on the next step, or held.
    void respond(std::function<void(bool ok)> deliver);
    void answerHeld(bool succeed);
    std::size_t heldCount() const { return held_.size(); }

private:
    std::string who_;
    std::vector<std::function<void(bool)>> held_;
};

// What both fake services offer the test.
class FakeService {
public:
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;
    void setAnswer(FakeAnswer answer) { channel_->answer = answer; }
    // Delivers every held answer on the next step, as a success or a failure.
    void answerHeld(bool succeed) { channel_->answerHeld(succeed); }
    std::size_t heldCount() const { return channel_->heldCount(); }

protected:
    explicit FakeService(std::string who) : channel_(std::make_shared<FakeChannel>(std::move(who))) {}
    ~FakeService();
    std::shared_ptr<FakeChannel> channel_;
};

// A leaderboard service without a platform: it records what was asked and answers as told.
class FakeSocial : public SocialService, public FakeService {
public:
    FakeSocial() : FakeService("social") {}
    bool signedIn = false;                  // set by a successful authenticate, or by the test
    std::vector<std::string> friendList;    // what a successful loadFriends gives
    std::vector<std::string> achievementIds, achievementDescriptions;  // what successful loads give
    RecentCalls<std::pair<std::string, std::int64_t>> scoresReported;  // board and score, as asked
    RecentCalls<std::pair<std::string, double>> progressReported;     // achievement and progress, as asked
    int leaderboardShown = 0;
    int achievementsShown = 0;

    void attach(MainThreadQueue& queue) override { channel_->queue = &queue; }
    void detach() override { channel_->queue = nullptr; }
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn; }
    void loadFriends(std::function<void(bool)> done) override;
    std::vector<std::string> friends() const override { return friends_; }
    void loadAchievements(std::function<void(std::vector<std::string>)> done) override;
    void loadAchievementDescriptions(std::function<void(std::vector<std::string>)> done) override;
    void reportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) override;
    void showLeaderboard() override { ++leaderboardShown; }
    void showAchievements() override { ++achievementsShown; }

private:
    std::vector<std::string> friends_;
};

// The part of a fake banner or interstitial that fires events.
template <class Ad>
class FakeAd : public Ad, public std::enable_shared_from_this<FakeAd<Ad>> {
public:
    FakeAd(std::shared_ptr<FakeChannel> channel, std::string unit) : unitId(std::move(unit)), channel_(std::move(channel)) {}
    const std::string unitId;
    bool loaded = false;
    bool destroyed = false;

    void destroy() override { destroyed = true; }
    std::string responseInfo() const override { return loaded && !destroyed ? "fake ad for " + unitId : ""; }
    // Fires an event as the service would: on the next step, unless the ad is destroyed by then or the slot empty.
    // raise(&BannerView::onClicked), raise(&InterstitialAd::onPaid, 5, "EUR").
    template <class Slot, class... Args>
    void raise(Slot Ad::*slot, Args... args) {
        std::weak_ptr<FakeAd> self = this->shared_from_this();
        channel_->post([self, slot, args...] {
            auto ad = self.lock();
            if (ad && !ad->destroyed && (*ad).*slot) ((*ad).*slot)(args...);
        });
    }

protected:
    std::shared_ptr<FakeChannel> channel_;
};

class FakeBanner : public FakeAd<BannerView> {
public:
    FakeBanner(std::shared_ptr<FakeChannel> channel, std::string unit, AdSize adSize, AdPosition at)
        : FakeAd(std::move(channel), std::move(unit)), size(adSize), position(at) {}
    const AdSize size;
    const AdPosition position;
    int loads = 0;
    bool shown = false;  // the service shows a banner once an ad has loaded into it

    void load(const AdRequest& request) override;
    void show() override { shown = !destroyed; }
    void hide() override { shown = false; }
    void destroy() override {
        FakeAd::destroy();
        shown = false;
    }
};

class FakeInterstitial : public FakeAd<InterstitialAd> {
public:
    using FakeAd::FakeAd;
    bool showable = true;  // false: loaded, yet the service will not show it
    int shows = 0;

    // Once loaded, and only once.
    bool canShow() const override { return loaded && !destroyed && showable && shows == 0; }
    // Opens (an opened event next step) when it can; otherwise a failed-to-open event.
    void show() override;
};

// An ad service without a network: it records the banners and interstitials asked for and answers as told.
class FakeAds : public AdService, public FakeService {
public:
    FakeAds() : FakeService("ads") {}
    int initializeCalls = 0;
    bool initialized = false;  // an initialisation has completed
    RecentCalls<std::shared_ptr<FakeBanner>> banners;              // the banners created, oldest first
    RecentCalls<std::shared_ptr<FakeInterstitial>> interstitials;  // the interstitials asked for; loaded once answered

    void attach(MainThreadQueue& queue) override { channel_->queue = &queue; }
    void detach() override { channel_->queue = nullptr; }
    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)> done) override;
};

}  // namespace engine
