#pragma once
// The service hub: a plain object created on first use. It loads the saved progress into the game state each
// time the main menu or the level select opens, plays sounds on the surviving "music" object, and talks to
// the leaderboard. What it looked up belongs to one engine: when a new engine runs (tests start many in one
// process), the hub starts over as if it had just been created.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class GameManager {
public:
    static GameManager& getInstance();

    // The progress load: language, then every level's score and stars, the furthest level, the switches.
    void init();
    // The last active object with exactly this name, in the engine's enumeration order.
    engine::GameObject* getObjectByName(const std::string& objname) const;

    // Sound effect "sound/<str>" once; the source that plays, or nullptr (effects off, no clip, no "music").
    engine::SoundSource* playSfx(const std::string& str);
    // Makes "sound/<str>" the looping background music; `isforce` restarts it even when it is already playing.
    void playMusic(const std::string& str, bool isforce);
    void stopBGMusic();
    // Stops the registered effect sources and empties the registry.
    void stopAllSFX();
    // Stops the first source on the music object that plays `musicName` ("" stops the first source).
    void stopMusic(const std::string& musicName);

    // The leaderboard. initGameCenter signs the local player in; once signed in, the best score is reported.
    void initGameCenter();
    void HandleAuthenticated(bool success);
    void HandleFriendsLoaded(bool success);
    void HandleAchievementsLoaded(const std::vector<std::string>& achievements);
    void HandleAchievementDescriptionsLoaded(const std::vector<std::string>& achievementDescriptions);
    // Reports GameData.bestScore to the game's leaderboard once signed in (a win calls it).
    void submitGameCenter();
    void ReportScore(const std::string& leaderboardId, std::int64_t score);
    void HandleScoreReported(bool success);
    void ReportProgress(const std::string& achievementId, double progress);
    void HandleProgressReported(bool success);
    void ShowAchievements();
    void ShowLeaderboard();

    engine::Ref<engine::GameObject> music;  // looked up once, when the hub is made
    std::vector<engine::Ref<engine::SoundSource>> currentSFX;
    std::map<std::string, int> sfxdic;
    engine::Ref<engine::SoundSource> bgMusic;
    std::string musicName;
    bool isAuthored = false;

private:
    GameManager() = default;
    void initLocalize();
    std::uint64_t engineSerial_ = 0;
};
