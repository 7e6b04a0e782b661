#include "tools/leveltool/Careful.h"

#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Strokes.h"

namespace leveltool {

double carefulChance(const LevelGraph& g, bool* exact) {
    std::vector<int> starts;
    for (int v = 1; v <= static_cast<int>(g.nodes.size()); ++v) starts.push_back(v);
    const StrokeChance c = strokeChance(g, starts);
    if (exact) *exact = c.exact;
    return c.careful;
}

std::vector<double> carefulChances(const std::vector<LevelGraph>& levels) {
    std::vector<double> out(levels.size());
    parallelFor(levels.size(), [&](std::size_t k) { out[k] = carefulChance(levels[k]); });
    return out;
}

}  // namespace leveltool
