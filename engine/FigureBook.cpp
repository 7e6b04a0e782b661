/*
 * Keeps figures in a map sorted by id, the order all() returns.
 */
#include "engine/FigureBook.h"

#include <algorithm>

namespace engine {

std::int64_t MemoryFigureBook::put(std::int64_t id, const std::string& text) {
    if (id <= 0) id = last_ + 1;
    // With 7 the highest id so far, the next new row gets 8, even after 7 is removed.
    last_ = std::max(last_, id);
    rows_[id] = text;
    return id;
}

bool MemoryFigureBook::remove(std::int64_t id) {
    rows_.erase(id);
    return true;
}

std::vector<KeptFigure> MemoryFigureBook::all() const {
    std::vector<KeptFigure> out;
    for (const auto& [id, text] : rows_) out.push_back({id, text});
    return out;
}

}  // namespace engine
