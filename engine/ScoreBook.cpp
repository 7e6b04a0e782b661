#include "engine/ScoreBook.h"

#include <algorithm>

namespace engine {

bool MemoryScoreBook::add(const std::string& board, std::int64_t value, const std::string& at) {
    boards_[board].push_back({value, at});
    return true;
}

std::vector<ScoreEntry> MemoryScoreBook::best(const std::string& board, int count) const {
    auto it = boards_.find(board);
    if (it == boards_.end() || count <= 0) return {};
    std::vector<ScoreEntry> all = it->second;
    std::stable_sort(all.begin(), all.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
        return a.value != b.value ? a.value > b.value : a.at < b.at;
    });
    if (all.size() > static_cast<size_t>(count)) all.resize(static_cast<size_t>(count));
    return all;
}

}  // namespace engine
