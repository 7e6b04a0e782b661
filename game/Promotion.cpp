#include "game/Promotion.h"

#include <algorithm>

namespace promotion {

std::vector<Pitch> pitches(int levelPassed, const std::vector<int>& stars, int totalLevel, bool relaxed) {
    if (relaxed) return {{"promoTimed", {}}, {"promoBoard", {}}};
    std::vector<Pitch> out;
    const int open = std::clamp(levelPassed, 0, totalLevel - 1);
    // Levels open one by one, so the next stretch begins after the one the furthest open level lies in.
    const int nextStretch = (open / kStretch + 1) * kStretch;  // 0-based index of its first level
    if (nextStretch < totalLevel)
        out.push_back({"promoStretch", {{"first", nextStretch + 1}, {"last", std::min(nextStretch + kStretch, totalLevel)}, {"level", nextStretch}}});
    int again = open;
    for (int i = 0; i < open && i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<size_t>(i)] < 3) {
            again = i;
            break;
        }
    out.push_back({"promoStars", {{"level", again + 1}}});
    out.push_back({"promoBoard", {}});
    return out;
}

std::string words(const Pitch& pitch, const std::function<std::string(const std::string&)>& text) {
    std::string s = text(pitch.key);
    for (const auto& [name, value] : pitch.numbers) {
        const std::string mark = "{" + name + "}";
        for (auto at = s.find(mark); at != std::string::npos; at = s.find(mark, at)) s.replace(at, mark.size(), std::to_string(value));
    }
    return s;
}

}  // namespace promotion
