#pragma once
// Every preference key the game stores, in one place.
#include <string>

namespace keys {

inline constexpr const char* levelPassed = "levelPassed";
inline constexpr const char* sound = "sound";
inline constexpr const char* sfx = "sfx";
inline constexpr const char* tipRemain = "tipRemain";
inline constexpr const char* tipStart = "tipStart";
inline constexpr const char* counterRater = "CounterRater";
inline constexpr const char* interstitialCount = "N_VECES_MOTRAR_INTERSTITIAL";

// The settings page's choices (game/Settings.h); an absent key reads as the setting's default.
inline constexpr const char* colourCues = "colourCues";
inline constexpr const char* reduceMotion = "reduceMotion";
inline constexpr const char* highContrast = "highContrast";
inline constexpr const char* language = "language";  // a language file's index, or -1: the device's language
inline constexpr const char* largeText = "largeText";  // 1: every screen's texts at the large size

// Level numbers in keys are plain decimal with no leading zeros.
inline std::string levelScore(int level) { return "levelScore_" + std::to_string(level); }
inline std::string levelStar(int level) { return "levelStar_" + std::to_string(level); }

// The daily puzzle's own keys, beside the packs' and under a prefix of their own: the best time (seconds taken)
// of each day, the run of consecutive days solved, and the last day solved.
inline std::string dailyBest(const std::string& date) { return "daily_best_" + date; }
inline constexpr const char* dailyStreak = "daily_streak";
inline constexpr const char* dailyLast = "daily_last";

// The relaxed game's own marks, apart from the timed game's progress: 1 once a campaign level is solved there.
inline std::string relaxedSolved(int level) { return "relaxed_solved_" + std::to_string(level); }

}  // namespace keys
