/*
 * Finds a pack's lesson texts and gathers its stored progress, with each key passing through
 * packKey so that packs do not mix.
 */
#include "game/Packs.h"

#include <cstdint>

#include "engine/Platform.h"
#include "game/Keys.h"

const char* lessonText(const LevelPack& pack, int level) {
    for (const LevelPack::Lesson& lesson : pack.lessons)
        if (lesson.level == level) return lesson.textKey;
    return nullptr;
}

std::string packKey(const LevelPack& pack, const std::string& key) { return pack.keyPrefix + key; }

PackProgress readProgress(const engine::PreferenceStore& prefs, const LevelPack& pack) {
    PackProgress progress;
    // Summed unsigned because overflow there wraps, while signed overflow would be undefined. A
    // level with no stored score or stars counts as 0.
    std::uint32_t sum = 0;
    progress.stars.reserve(static_cast<std::size_t>(pack.total));
    for (int i = 0; i < pack.total; ++i) {
        sum += static_cast<std::uint32_t>(prefs.getInt(packKey(pack, keys::levelScore(i)), 0));
        progress.stars.push_back(prefs.getInt(packKey(pack, keys::levelStar(i)), 0));
    }
    progress.bestScore = static_cast<int>(sum);
    progress.levelPassed = prefs.getInt(packKey(pack, keys::levelPassed), 0);
    return progress;
}
