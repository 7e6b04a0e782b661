/*
 * Ranks stops or points by geometry alone and answers with indices into the caller's list. The
 * arrow functions turn the key into a unit vector and split the way to each candidate into a part
 * along it and a part aside. The two that move between rectangles share one scoring routine and
 * differ only in whether its cone applies, while points are ranked by angle instead. Reading order
 * uses no arrow: it groups the stops into rows by height.
 */
#include "ui/FocusMoves.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ui::focus {

using engine::NavKey;
using engine::Rect;
using engine::Vec2;

Vec2 directionOf(NavKey key) {
    switch (key) {
        case NavKey::Up: return {0, -1};
        case NavKey::Down: return {0, 1};
        case NavKey::Left: return {-1, 0};
        case NavKey::Right: return {1, 0};
        default: return {};
    }
}

namespace {
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// How far apart two spans on a line are: 0 when they overlap.
float gap(float aFrom, float aLength, float bFrom, float bLength) {
    // Spans 0 to 10 and 14 to 20 give 14 - 10 = 4; overlapping ones come out negative and are
    // raised to 0.
    return std::max(0.0f, std::max(aFrom, bFrom) - std::min(aFrom + aLength, bFrom + bLength));
}
}  // namespace

namespace {
// The stops that way from `from`, nearest first; `cone` keeps to the row or column and half a right angle.
std::vector<std::size_t> ranked(const std::vector<Rect>& stops, std::size_t from, NavKey arrow, bool cone) {
    const Vec2 d = directionOf(arrow);
    // A key that is no arrow, or an index past the end, gives an empty list rather than a read out
    // of bounds.
    if ((d.x == 0 && d.y == 0) || from >= stops.size()) return {};
    const Rect& a = stops[from];
    const Vec2 c = a.centre();
    std::vector<std::pair<float, std::size_t>> scored;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (i == from) continue;
        const Rect& b = stops[i];
        const Vec2 v = b.centre() - c;
        const float along = dot(v, d);
        if (along < 1) continue;  // not that way (half a pixel either way is the same row)
        const bool across = d.x != 0;
        // Measured between edges, across the arrow's direction, while offset below is measured
        // between centres; a wide stop can thus have a large offset and still share the column.
        const float aside = across ? gap(a.y, a.h, b.y, b.h) : gap(a.x, a.w, b.x, b.w);
        const float offset = std::fabs(across ? v.y : v.x);
        // A stop sharing the row or column passes however far its centre is off; others must lie
        // within 45 degrees.
        if (cone && aside > 0 && offset > along) continue;
        // A stop straight ahead at 100 scores 100; one only 60 ahead but 30 aside, its centre 50
        // off, scores 60 + 60 + 5 = 125 and loses. The small offset term mostly separates stops in
        // the same row or column, favouring the better aligned.
        scored.emplace_back(along + 2 * aside + 0.1f * offset, i);
    }
    // Stable, so equal scores keep the caller's order and the same layout gives the same move
    // every time.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::size_t> order;
    for (const auto& s : scored) order.push_back(s.second);
    return order;
}
}  // namespace

std::optional<std::size_t> towards(const std::vector<Rect>& stops, std::size_t from, NavKey arrow) {
    const std::vector<std::size_t> order = ranked(stops, from, arrow, true);
    if (order.empty()) return std::nullopt;
    return order.front();
}

std::vector<std::size_t> onSide(const std::vector<Rect>& stops, std::size_t from, NavKey arrow) { return ranked(stops, from, arrow, false); }

std::vector<std::size_t> byWay(Vec2 from, const std::vector<Vec2>& points, NavKey arrow) {
    const Vec2 d = directionOf(arrow);
    struct Way {
        std::size_t index;
        float cos, length;
    };
    std::vector<Way> ways;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 v = points[i] - from;
        const float length = std::hypot(v.x, v.y);
        // A point at the start itself has no direction, and its zero length would be divided by
        // below.
        if (length <= 0) continue;
        const float cos = dot(v, d) / length;
        // For a key that is no arrow the direction is zero, so every cosine is 0 and nothing
        // passes.
        if (cos > 1e-4f) ways.push_back({i, cos, length});  // less than a right angle away
    }
    std::stable_sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) {
        if (std::fabs(a.cos - b.cos) > 1e-4f) return a.cos > b.cos;
        return a.length < b.length;
    });
    std::vector<std::size_t> order;
    for (const Way& w : ways) order.push_back(w.index);
    return order;
}

std::vector<std::size_t> readingOrder(const std::vector<Rect>& stops) {
    std::vector<std::size_t> byTop(stops.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return stops[a].centre().y < stops[b].centre().y; });
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < byTop.size();) {
        // The row is measured from its topmost stop, not from the previous one, so a slowly
        // descending line cannot chain into one row. With a first stop 40 high centred at 100, a
        // centre at 115 joins it, but one at 125 starts a new row.
        const Rect& first = stops[byTop[i]];
        std::size_t end = i + 1;
        while (end < byTop.size() && stops[byTop[end]].centre().y - first.centre().y <= first.h / 2) ++end;
        std::vector<std::size_t> row(byTop.begin() + static_cast<std::ptrdiff_t>(i), byTop.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) { return stops[a].centre().x < stops[b].centre().x; });
        order.insert(order.end(), row.begin(), row.end());
        i = end;
    }
    return order;
}

}  // namespace ui::focus
