#pragma once
// The leaderboard service the game ships: the local player is signed in at once; reported scores are kept in
// the score book (the scores table of the saved-progress file); the leaderboard page is an overlay listing
// the best totals with their dates. The game has no achievements, so none load and progress is refused.
#include <memory>

#include "engine/Platform.h"
#include "engine/ScoreBook.h"

namespace house {

struct ServiceChannel;

class LocalLeaderboard : public engine::SocialService {
public:
    // The book outlives the service.
    explicit LocalLeaderboard(engine::ScoreBook& book);
    ~LocalLeaderboard() override;
    LocalLeaderboard(const LocalLeaderboard&) = delete;
    LocalLeaderboard& operator=(const LocalLeaderboard&) = delete;

    void attach(engine::MainThreadQueue& queue) override;
    void detach() override;
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void loadFriends(std::function<void(bool)> done) override;
    std::vector<std::string> friends() const override { return {}; }
    void loadAchievements(std::function<void(std::vector<std::string>)> done) override;
    void loadAchievementDescriptions(std::function<void(std::vector<std::string>)> done) override;
    void reportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) override;
    void showLeaderboard() override;
    void showAchievements() override;

private:
    void answer(std::function<void(bool)> done, bool ok);
    bool alreadyKept(std::int64_t score, const std::string& board) const;
    engine::ScoreBook& book_;
    std::shared_ptr<ServiceChannel> channel_;
    bool signedIn_ = false;
};

}  // namespace house
