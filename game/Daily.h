#pragma once
// The daily puzzle: one figure per calendar day, made from the date alone with integer arithmetic and a PRNG of
// our own, so every build on every device gives the same figure for the same date. Figures are mirror-symmetric
// like the campaign's, checked drawable and fair to a finger, at a difficulty that climbs from Monday to Sunday.
#include <cstdint>
#include <optional>
#include <string>

#include "game/Figure.h"

struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// "YYYY-MM-DD" for a real day of the years 2000 to 2199; none otherwise.
std::optional<CalendarDate> parseDate(const std::string& text);
std::string dateText(const CalendarDate& date);
// Days since 1970-01-01, and back.
int dayNumber(const CalendarDate& date);
CalendarDate dateOfDay(int day);
// The day a local clock (seconds since the epoch, local time) is in.
CalendarDate dateOfClock(std::int64_t localSeconds);
// 0 for Monday .. 6 for Sunday.
int weekday(const CalendarDate& date);

// How hard a figure is for a player who tries: the share, in hundredths, of a fixed sample of careful strokes
// (never moving to a node with no free link while links remain) that do not draw the whole figure. 0 to 100.
int strokeDifficulty(const Figure& figure);

// Where a figure is not fair to a finger: node centres closer than a finger, or a link passing over a node it
// does not end at. Empty when it is fair.
std::string fairnessFault(const Figure& figure);

// The difficulty band of each weekday (Monday first): the links a figure has and its strokeDifficulty.
struct DailyBand {
    int minLinks, maxLinks;
    int minDifficulty, maxDifficulty;
};
const DailyBand& dailyBand(int weekday);

struct DailyPuzzle {
    Figure figure;
    std::string line;  // the level line, answer path included
    int difficulty = 0;
};
// The day's puzzle; always one for a date parseDate accepts.
DailyPuzzle dailyPuzzle(const CalendarDate& date);
