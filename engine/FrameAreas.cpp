#include "engine/FrameAreas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Smoothing reaches a pixel past a picture's edge; a turned or nine-sliced one lands a pixel off either way.
constexpr float kSpare = 2;
// Past this many separate spots, one rectangle around them all is cheaper to repaint than each on its own.
constexpr std::size_t kMostAreas = 24;
// Repainting more than this share of the view costs about what drawing it whole does.
constexpr float kMostOfTheView = 0.6f;

float area(Rect r) { return r.w * r.h; }

Rect unite(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

Rect wider(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// The whole-pixel part of r inside `view` and on the screen (a view as wide as the screen may start a hair
// left of it); empty when they do not meet.
Rect wholePixelsWithin(Rect r, Rect view) {
    const float x0 = std::max({std::floor(r.x), std::floor(view.x), 0.0f});
    const float y0 = std::max({std::floor(r.y), std::floor(view.y), 0.0f});
    const float x1 = std::min(std::ceil(r.x + r.w), std::ceil(view.x + view.w));
    const float y1 = std::min(std::ceil(r.y + r.h), std::ceil(view.y + view.h));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Joins the rectangles that overlap until none does; too many left become one.
void merge(std::vector<Rect>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const Rect both = unite(areas[i], areas[j]);
                // Neighbours that nearly fill the rectangle around them are repainted as one.
                if (!overlaps(areas[i], areas[j]) && area(both) > 1.25f * (area(areas[i]) + area(areas[j]))) continue;
                areas[i] = both;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
    }
    if (areas.size() > kMostAreas) {
        Rect all = areas.front();
        for (const Rect& r : areas) all = unite(all, r);
        areas.assign(1, all);
    }
}

}  // namespace

bool overlaps(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

std::vector<Rect> reachOf(const DrawList& list, RenderBackend& renderer) {
    std::vector<Rect> reach;
    reach.reserve(list.commands.size());
    for (const DrawCommand& c : list.commands) switch (c.kind) {
            case DrawCommand::Kind::Quad: reach.push_back(wider(c.quad.turnedBounds(), kSpare)); break;
            case DrawCommand::Kind::Text:
                reach.push_back(wider(renderer.textBounds(c.font.get(), c.text, c.pixelSize, c.box, c.align), kSpare));
                break;
            case DrawCommand::Kind::Clip: reach.push_back({}); break;
        }
    return reach;
}

std::optional<std::vector<Rect>> changedAreas(const DrawList& before, const std::vector<Rect>& beforeReach,
                                              const DrawList& after, const std::vector<Rect>& afterReach, Rect view) {
    if (before.clear != after.clear) return std::nullopt;
    const auto& was = before.commands;
    const auto& is = after.commands;
    std::vector<Rect> areas;
    bool cutChanged = false;
    auto changed = [&](const DrawCommand& c, Rect reach) {
        if (c.kind == DrawCommand::Kind::Clip) cutChanged = true;
        else if (const Rect r = wholePixelsWithin(reach, view); area(r) > 0) areas.push_back(r);
    };
    // The commands are paired in order, equal with equal; a pixel that no unpaired command reaches is drawn by
    // the same commands in the same order in both frames. A command that appeared or went is found by looking a
    // few commands ahead; anything else counts as changed in both.
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = 0, j = 0;
    while (i < was.size() && j < is.size() && !cutChanged) {
        if (was[i] == is[j]) {
            ++i, ++j;
            continue;
        }
        std::size_t skip = 1;
        while (skip <= kLookAhead && !(j + skip < is.size() && was[i] == is[j + skip]) &&
               !(i + skip < was.size() && was[i + skip] == is[j]))
            ++skip;
        if (skip > kLookAhead) {
            changed(was[i], beforeReach[i]), changed(is[j], afterReach[j]);
            ++i, ++j;
        } else if (j + skip < is.size() && was[i] == is[j + skip]) {
            for (; skip > 0; --skip, ++j) changed(is[j], afterReach[j]);
        } else {
            for (; skip > 0; --skip, ++i) changed(was[i], beforeReach[i]);
        }
    }
    for (; i < was.size(); ++i) changed(was[i], beforeReach[i]);
    for (; j < is.size(); ++j) changed(is[j], afterReach[j]);
    if (cutChanged) return std::nullopt;
    merge(areas);
    float covered = 0;
    for (const Rect& r : areas) covered += area(r);
    if (covered > kMostOfTheView * area(view)) return std::nullopt;
    return areas;
}

}  // namespace engine
