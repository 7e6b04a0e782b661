// The hub's leaderboard operations over the platform's social service. Results come back on the main thread;
// each handler reaches the hub afresh, so a result never lands in a hub of an engine that has gone.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "services/Const.h"
#include "services/GameManager.h"

namespace {
engine::SocialService& social() { return engine::Engine::current().social(); }
}  // namespace

void GameManager::initGameCenter() {
    social().authenticate([](bool success) { GameManager::getInstance().HandleAuthenticated(success); });
}

void GameManager::HandleAuthenticated(bool success) {
    if (!success) return;
    social().loadFriends([](bool ok) { GameManager::getInstance().HandleFriendsLoaded(ok); });
    social().loadAchievements([](std::vector<std::string> a) { GameManager::getInstance().HandleAchievementsLoaded(a); });
    social().loadAchievementDescriptions(
        [](std::vector<std::string> d) { GameManager::getInstance().HandleAchievementDescriptionsLoaded(d); });
    isAuthored = true;
    submitGameCenter();
}

void GameManager::HandleFriendsLoaded(bool success) {
    // The friend list is read and, for now, not shown anywhere.
    if (success) (void)social().friends();
}

void GameManager::HandleAchievementsLoaded(const std::vector<std::string>&) {}
void GameManager::HandleAchievementDescriptionsLoaded(const std::vector<std::string>&) {}

void GameManager::submitGameCenter() {
    if (!isAuthored) return;
    engine::log::write("submitting score...");
    ReportScore(Const::LEADER_BOARD_ID(), GameData::getInstance().bestScore);
}

void GameManager::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    engine::log::write("submitting score to GC...");
    if (social().isAuthenticated())
        social().reportScore(score, leaderboardId, [](bool ok) { GameManager::getInstance().HandleScoreReported(ok); });
}

void GameManager::HandleScoreReported(bool) {}

void GameManager::ReportProgress(const std::string& achievementId, double progress) {
    if (social().isAuthenticated())
        social().reportProgress(achievementId, progress, [](bool ok) { GameManager::getInstance().HandleProgressReported(ok); });
}

void GameManager::HandleProgressReported(bool) {}

void GameManager::ShowAchievements() {
    if (social().isAuthenticated()) social().showAchievements();
}

void GameManager::ShowLeaderboard() {
    engine::log::write("showLeaderboard");
    if (social().isAuthenticated()) social().showLeaderboard();
}
