#pragma once
// What the house ads say: the game's own other things, never the game being played. A pitch is one of
//   "promoStretch" - the next stretch of 20 levels still locked, and the level whose win opens it;
//   "promoStars"   - a level won with fewer than three stars (else the furthest open level), to win again;
//   "promoBoard"   - the leaderboard of best totals;
//   "promoTimed"   - the timed game, to a player in the relaxed one (whose levels have no clock and no stars).
// Their words come from the language files, with {first}, {last} and {level} standing for the numbers.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace promotion {

inline constexpr int kStretch = 20;

struct Pitch {
    std::string key;
    std::vector<std::pair<std::string, int>> numbers;  // {"first", 41}: "{first}" reads 41
};

// The pitches open to a player whose furthest open level is `levelPassed` (0-based) with these stars per
// level, in the order they take turns; a player in the relaxed game is asked to the timed one instead of to
// its stretches and stars.
std::vector<Pitch> pitches(int levelPassed, const std::vector<int>& stars, int totalLevel, bool relaxed);

// The pitch in words: the text of its key with the numbers put in.
std::string words(const Pitch& pitch, const std::function<std::string(const std::string&)>& text);

}  // namespace promotion
