#pragma once
// The one shared state of the game: the in-memory copy of the saved progress, the level being played,
// the flags of the current attempt and the hint count. A plain object that lives as long as the process.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/Ref.h"
#include "game/CodeFault.h"

class MainScript;
struct LevelPack;

class GameData {
public:
    static constexpr int totalLevel = 260;

    static GameData& getInstance();

    // The per-attempt reset: the four flags cleared, the hint state reloaded from the store.
    void resetData();
    // The sum of the stored level scores: the total the menus show and the leaderboard gets.
    static int totalScore(const engine::PreferenceStore& prefs);

    int nLink = 0;
    int levelPassed = 0;
    int cLevel = 0;
    int bestScore = 0;
    int isSoundOn = 0;  // 1: music switched off
    int isSfxOn = 0;    // 1: sound effects switched off
    int tipRemain = 0;
    engine::Ref<MainScript> main;  // the last board's controller; reads empty once that screen is gone
    bool FailLink = false;
    bool isWin = false;
    bool isLock = false;
    std::string tickStartTime = "0";
    std::vector<int> lvStar;
    bool isfail = false;
    const LevelPack* pack = nullptr;  // the pack cLevel counts in; none is the campaign
    // A figure played instead of a pack's level (from a share code or the day's puzzle): its level line, and
    // the day ("YYYY-MM-DD") when it is that day's puzzle. Its wins touch no pack's progress.
    std::string figureLine;
    std::string dailyDate;
    // The level is played in the relaxed game: no timer, no stars, an Undo button; its wins keep only the
    // relaxed game's own marks (game/Relaxed.h).
    bool relaxed = false;
    // What was wrong with a code that came by a link; the main menu says it once, then forgets it.
    CodeFault linkFault = CodeFault::None;
    // The player's own figure the editor opens (its row in the figure book); 0 opens a new one.
    std::int64_t editingFigure = 0;
    // The figure played is the editor's, tried out: the play screen leads back to the editor. The main menu
    // clears it.
    bool testPlay = false;

    // The pack being played: `pack`, or the campaign.
    const LevelPack& playing() const;

    // Only getInstance makes one; tests start over by assigning a fresh one.
    GameData() { lvStar.reserve(totalLevel); }
};
