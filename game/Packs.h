#pragma once
// The level packs: the campaign, and the pack of new rules beside it. Each has its own level file, its own size
// and its own progress; the campaign's keys are the designed ones, another pack's the same under its prefix.
#include <string>
#include <vector>

#include "game/GameData.h"

namespace engine {
class PreferenceStore;
}

struct LevelPack {
    const char* file;       // the level file's resource path
    int total;              // its levels; the unlock wraps after the last
    const char* keyPrefix;  // before each progress key
    // The level of the pack that first shows a rule, and the text that explains it there.
    struct Lesson {
        int level;
        const char* textKey;
    };
    std::vector<Lesson> lessons;
};

namespace packs {

inline const LevelPack campaign{"datas/datas", GameData::totalLevel, "", {}};
// Sixty levels: three lessons of the one-way link, three of the double link, then both mixed.
inline const LevelPack rules{"datas/rules", 60, "rules_", {{0, "ruleOneWay"}, {3, "ruleDouble"}}};

}  // namespace packs

// The text key of the lesson on a pack's level, none when the level teaches nothing new.
const char* lessonText(const LevelPack& pack, int level);

// The pack's progress keys: "levelPassed", "levelScore_" + n and "levelStar_" + n under the pack's prefix.
std::string packKey(const LevelPack& pack, const std::string& key);

// A pack's progress as stored: its furthest unlocked level, its total of best scores (summed as 32-bit values
// that wrap, as the campaign's total is), the stars of each level.
struct PackProgress {
    int levelPassed = 0;
    int bestScore = 0;
    std::vector<int> stars;
};
PackProgress readProgress(const engine::PreferenceStore& prefs, const LevelPack& pack);
