/*
 * Keeps the reports in memory as they come and leaves filtering, merging and ordering to the
 * moment the best list is asked for.
 */
#include "engine/ScoreBook.h"

#include <functional>

namespace engine {

bool MemoryScoreBook::add(const std::string& board, std::int64_t value, const std::string& at) {
    boards_[board].push_back({value, at});
    return true;
}

std::vector<ScoreEntry> MemoryScoreBook::best(const std::string& board, int count) const {
    auto it = boards_.find(board);
    if (it == boards_.end() || count <= 0) return {};
    // Reports of 50, 80 and 50 give 80, then 50 with the earlier of its two times, as year-first
    // text compares in date order.
    std::map<std::int64_t, std::string, std::greater<>> first;  // total -> earliest time
    for (const ScoreEntry& s : it->second)
        if (s.value > 0)
            if (auto [at, added] = first.emplace(s.value, s.at); !added && s.at < at->second) at->second = s.at;
    std::vector<ScoreEntry> out;
    for (const auto& [value, at] : first) {
        if (static_cast<int>(out.size()) == count) break;
        out.push_back({value, at});
    }
    return out;
}

}  // namespace engine
