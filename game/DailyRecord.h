#pragma once
// What the store keeps of the daily puzzles: each day's best time and the streak of consecutive days solved.
#include <string>

#include "game/Daily.h"

namespace engine {
class PreferenceStore;
}

// A win of the puzzle of `date` ("YYYY-MM-DD") in `seconds`: a better time is kept; the streak grows when the
// last day solved was the day before, stays on a second win the same day or a win of an
// earlier day, and starts again at 1 otherwise.
void recordDailyWin(engine::PreferenceStore& prefs, const std::string& date, int seconds);

// The stored best time of a day in seconds; 0 when it was never solved.
int dailyBestSeconds(const engine::PreferenceStore& prefs, const std::string& date);
// The streak as stored; 0 before any daily is solved.
int dailyStreak(const engine::PreferenceStore& prefs);
// The streak as it stands on `today`: the stored one while its last day is today or yesterday (solving today
// keeps it going), else 0.
int dailyStreakOn(const engine::PreferenceStore& prefs, const CalendarDate& today);
