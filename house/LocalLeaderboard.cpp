/*
 * Answers the game's social requests from the device itself, with scores kept in the score book.
 * Callbacks go through the channel and run on a later frame step; with no queue attached they are
 * dropped, though a reported score is still stored. authenticate() has to come first, since
 * friends, score reports and the page depend on the flag it sets.
 */
#include "house/LocalLeaderboard.h"

#include <ctime>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/Const.h"
#include "house/LeaderboardOverlay.h"
#include "house/ServiceChannel.h"

namespace house {

namespace {

// The device's local clock as "YYYY-MM-DD HH:MM:SS"; the clock already counts local time.
std::string localTimeText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r applies no time zone; localtime_r would add the offset a second time.
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(engine::ScoreBook& book) : book_(book), channel_(std::make_shared<ServiceChannel>()) {}
LocalLeaderboard::~LocalLeaderboard() { channel_->queue = nullptr; }

void LocalLeaderboard::attach(engine::MainThreadQueue& queue) { channel_->queue = &queue; }
void LocalLeaderboard::detach() { channel_->queue = nullptr; }

// The result is settled at the call and carried along, so a later sign-in doesn't change an answer
// already waiting.
void LocalLeaderboard::answer(std::function<void(bool)> done, bool ok) {
    if (done) channel_->post([done = std::move(done), ok] { done(ok); });
}

void LocalLeaderboard::authenticate(std::function<void(bool)> done) {
    signedIn_ = true;
    answer(std::move(done), true);
}

void LocalLeaderboard::loadFriends(std::function<void(bool)> done) { answer(std::move(done), signedIn_); }

void LocalLeaderboard::loadAchievements(std::function<void(std::vector<std::string>)> done) {
    if (done) channel_->post([done = std::move(done)] { done({}); });
}

void LocalLeaderboard::loadAchievementDescriptions(std::function<void(std::vector<std::string>)> done) {
    if (done) channel_->post([done = std::move(done)] { done({}); });
}

void LocalLeaderboard::reportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) {
    // Evaluated left to right: signed out, the book isn't touched; a score already kept counts as
    // success; otherwise the answer is what add() returns. This happens at once, even with no
    // callback.
    answer(std::move(done), signedIn_ && (alreadyKept(score, board) ||
                                          book_.add(board, score, localTimeText(engine::Engine::current().device().localClockSeconds()))));
}

bool LocalLeaderboard::alreadyKept(std::int64_t score, const std::string& board) const {
    // Every sign-in reports the saved total again: a total of 0, or the one at the top, needs no new row.
    if (score <= 0) return true;
    // Only the best row is compared: with 500 on top, another 500 adds nothing, while 300 or 620
    // goes on to add().
    const std::vector<engine::ScoreEntry> top = book_.best(board, 1);
    return !top.empty() && top.front().value == score;
}

void LocalLeaderboard::reportProgress(const std::string&, double, std::function<void(bool)> done) { answer(std::move(done), false); }

void LocalLeaderboard::showLeaderboard() {
    if (signedIn_) LeaderboardOverlay::open(engine::Engine::current(), book_.best(Const::LEADER_BOARD_ID(), LeaderboardOverlay::kRows));
}

void LocalLeaderboard::showAchievements() { engine::log::write("social: the game has no achievements page"); }

}  // namespace house
