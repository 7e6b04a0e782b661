/*
 * Keeps each day's best time and the streak in the preference store. A win settles the best time
 * first, then moves the streak unless that day or a later one is already counted.
 */
#include "game/DailyRecord.h"

#include "engine/Platform.h"
#include "game/Daily.h"
#include "game/Keys.h"

void recordDailyWin(engine::PreferenceStore& prefs, const std::string& date, int seconds) {
    const auto day = parseDate(date);
    if (!day) return;
    // At least 1, because a stored 0 means the day was never solved.
    seconds = seconds < 1 ? 1 : seconds;
    const int best = prefs.getInt(keys::dailyBest(date), 0);
    if (best <= 0 || seconds < best) prefs.setInt(keys::dailyBest(date), seconds);

    const auto last = parseDate(prefs.getString(keys::dailyLast, ""));
    // A day already counted, or an earlier one played again (by --daily): the streak stands.
    if (last && dayNumber(*day) <= dayNumber(*last)) return;
    const int streak = prefs.getInt(keys::dailyStreak, 0);
    // Day numbers make month ends consecutive: 2024-03-01 follows 2024-02-29.
    const bool follows = last && dayNumber(*last) + 1 == dayNumber(*day) && streak > 0;
    prefs.setInt(keys::dailyStreak, follows ? streak + 1 : 1);
    prefs.setString(keys::dailyLast, date);
}

int dailyBestSeconds(const engine::PreferenceStore& prefs, const std::string& date) {
    return prefs.getInt(keys::dailyBest(date), 0);
}

int dailyStreak(const engine::PreferenceStore& prefs) { return prefs.getInt(keys::dailyStreak, 0); }

int dailyStreakOn(const engine::PreferenceStore& prefs, const CalendarDate& today) {
    const auto last = parseDate(prefs.getString(keys::dailyLast, ""));
    // No last day gives -1, which yields 0, as does a last day later than today.
    const int gap = last ? dayNumber(today) - dayNumber(*last) : -1;
    return gap == 0 || gap == 1 ? dailyStreak(prefs) : 0;
}
