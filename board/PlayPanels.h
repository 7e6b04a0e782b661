#pragma once
// What the play screen's controller asks of the two panels it opens itself: the game-over panel when the
// time runs out and the win panel when the last link lights. The panels themselves (panels/) answer; the
// board knows them only by these.
#include "engine/Component.h"

class GameOverPanel : public engine::Component {
public:
    // Slides in when hidden, out when shown; ignored while sliding.
    virtual void showHidePanel() = 0;
};

// What the win panel tells of a win, beside the stars.
struct WinResult {
    int seconds = 0;       // time taken, across retries
    int score = 0;         // the seconds left
    int best = 0;          // the level's best score, this win counted
    bool newBest = false;  // this win set it
    int stars = 0;
    bool relaxed = false;  // a relaxed win: solved, with no stars, time or score
    // A figure played from a code keeps no best; the day's puzzle keeps its own best time and the streak.
    enum class Of { Level, Figure, Daily } of = Of::Level;
    int streak = 0;          // the daily's streak, this win counted
    int dayBestSeconds = 0;  // the daily's best time that day, this win counted
};

class WinningPanel : public engine::Component {
public:
    // Slides in with `nStarGet` stars when hidden, out when shown; ignored while sliding.
    virtual void showHidePanel(int nStarGet) = 0;
    // Writes the time, the score, the best and "New best!" into the panel's labels (for the daily: the time,
    // the streak and the day's best time); a win without a star says "Solved" with a check mark, so it reads
    // as the win it is; a relaxed win says only that.
    virtual void showResult(const WinResult& result) = 0;
};
