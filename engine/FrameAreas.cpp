#include "engine/FrameAreas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Smoothing reaches a pixel past a picture's edge; a turned or nine-sliced one lands a pixel off either way.
constexpr float kSpare = 2;
// Round a turned picture's own rectangle: the smoothing, and a pixel or two of SDL's rounding of its turn.
constexpr float kTurnedSpare = 4;
// A turned picture whose own rectangle fills less than this share of the rectangle around it (a stroke at a
// slant) changes the screen in strips across its length, this many pixels wide, rather than all over that
// rectangle.
constexpr float kStripShare = 0.5f;
constexpr float kStrip = 32;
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

// The corners of q's rectangle grown by `spare`, turned, in order round it.
std::array<Vec2, 4> turnedCorners(const Quad& q, float spare) {
    const float rad = q.angle / kRadToDeg, c = std::cos(rad), s = std::sin(rad);
    const Vec2 about{q.dst.x + q.pivot.x, q.dst.y + q.pivot.y};
    const float left = -q.pivot.x - spare, right = q.dst.w - q.pivot.x + spare;
    const float top = -q.pivot.y - spare, bottom = q.dst.h - q.pivot.y + spare;
    std::array<Vec2, 4> corners;
    const Vec2 own[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) corners[i] = {about.x + own[i].x * c - own[i].y * s, about.y + own[i].x * s + own[i].y * c};
    return corners;
}

// Adds the whole-pixel areas within `view` where command c, which reaches `reach`, can change the screen.
void addChange(std::vector<Rect>& areas, const DrawCommand& c, Rect reach, Rect view) {
    const Rect whole = wholePixelsWithin(reach, view);
    if (area(whole) <= 0) return;
    const Quad& q = c.quad;
    const float own = (q.dst.w + 2 * kTurnedSpare) * (q.dst.h + 2 * kTurnedSpare);
    if (c.kind != DrawCommand::Kind::Quad || !q.turned() || !(own < kStripShare * area(whole))) {
        areas.push_back(whole);
        return;
    }
    // Strips across the longer side, on a grid of the screen: a stroke's strips before and after it moves
    // line up and join in pairs. Each spans what the turned rectangle covers of its slab, from the parts of
    // the rectangle's edges inside the slab.
    const auto corners = turnedCorners(q, kTurnedSpare);
    const bool across = whole.w >= whole.h;
    const auto along = [&](Vec2 p) { return across ? p.x : p.y; };
    const auto side = [&](Vec2 p) { return across ? p.y : p.x; };
    const float from = along({whole.x, whole.y}), to = from + (across ? whole.w : whole.h);
    for (float s0 = std::floor(from / kStrip) * kStrip; s0 < to; s0 += kStrip) {
        const float s1 = s0 + kStrip;
        float lo = INFINITY, hi = -INFINITY;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const float a0 = along(a), b0 = along(b);
            if (std::max(a0, b0) < s0 || std::min(a0, b0) > s1) continue;
            float t0 = 0, t1 = 1;
            if (a0 != b0) {
                const float ta = (s0 - a0) / (b0 - a0), tb = (s1 - a0) / (b0 - a0);
                t0 = std::max(0.0f, std::min(ta, tb));
                t1 = std::min(1.0f, std::max(ta, tb));
            }
            for (const float t : {t0, t1}) {
                const float v = side(a) + (side(b) - side(a)) * t;
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
        }
        if (!(lo <= hi)) continue;
        const Rect strip = across ? Rect{s0, lo, kStrip, hi - lo} : Rect{lo, s0, hi - lo, kStrip};
        if (const Rect r = wholePixelsWithin(strip, whole); area(r) > 0) areas.push_back(r);
    }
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

bool reaches(const DrawCommand& c, Rect reach, Rect area) {
    if (!overlaps(reach, area)) return false;
    if (c.kind != DrawCommand::Kind::Quad || !c.quad.turned()) return true;
    // The area's corners seen from the quad's own axes, against its rectangle there with pixels to spare.
    const Quad& q = c.quad;
    const float rad = q.angle / kRadToDeg, cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 about{q.dst.x + q.pivot.x, q.dst.y + q.pivot.y};
    float u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
    for (const Vec2 corner : {Vec2{area.x, area.y}, Vec2{area.x + area.w, area.y}, Vec2{area.x, area.y + area.h},
                              Vec2{area.x + area.w, area.y + area.h}}) {
        const float dx = corner.x - about.x, dy = corner.y - about.y;
        const float u = dx * cs + dy * sn, v = dy * cs - dx * sn;
        if (std::isnan(u) || std::isnan(v)) return true;  // damaged numbers: as far as the rectangle around it
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    const float left = -q.pivot.x - kTurnedSpare, right = q.dst.w - q.pivot.x + kTurnedSpare;
    const float top = -q.pivot.y - kTurnedSpare, bottom = q.dst.h - q.pivot.y + kTurnedSpare;
    return !(u1 < left || u0 > right || v1 < top || v0 > bottom);
}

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

std::vector<Rect> coverOf(const DrawList& list, const RenderBackend& renderer) {
    std::vector<Rect> cover(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        const Quad& q = c.quad;
        if (c.kind != DrawCommand::Kind::Quad || q.turned() || q.border > 0 || !(c.color.a >= 1)) continue;
        if (!c.texture) {
            // A pixel's worth of the renderer's rounding of its edges.
            cover[i] = wider(q.dst, -1);
            continue;
        }
        const Rect core = renderer.opaqueCore(c.texture.get());
        if (!(core.w > 0 && core.h > 0 && c.texture->width > 0 && c.texture->height > 0)) continue;
        // Stretched, the core's edge pixels are smoothed with what lies outside it (a pixel of the picture
        // each way), and the picture lands on the nearest whole pixel, its size rounded.
        const float sx = q.dst.w / static_cast<float>(c.texture->width), sy = q.dst.h / static_cast<float>(c.texture->height);
        const float inX = sx + 2, inY = sy + 2;
        const Rect r{q.dst.x + core.x * sx + inX, q.dst.y + core.y * sy + inY, core.w * sx - 2 * inX, core.h * sy - 2 * inY};
        if (r.w > 0 && r.h > 0) cover[i] = r;
    }
    return cover;
}

std::optional<std::vector<Rect>> changedAreas(const DrawList& before, const std::vector<Rect>& beforeReach,
                                              const DrawList& after, const std::vector<Rect>& afterReach, Rect view,
                                              const std::vector<Rect>& afterCover) {
    if (before.clear != after.clear) return std::nullopt;
    const auto& was = before.commands;
    const auto& is = after.commands;
    // The commands that changed (from `after`, or gone from `before`), and the pairs drawn alike in both.
    struct Changed {
        bool inAfter;
        std::size_t at;
    };
    std::vector<Changed> changes;
    struct Pair {
        std::size_t before, after;
    };
    std::vector<Pair> pairs;
    bool cutChanged = false;
    auto changedAt = [&](bool inAfter, std::size_t at) {
        if ((inAfter ? is[at] : was[at]).kind == DrawCommand::Kind::Clip) cutChanged = true;
        else changes.push_back({inAfter, at});
    };
    // The commands are paired in order, equal with equal; a pixel that no unpaired command reaches is drawn by
    // the same commands in the same order in both frames. A command that appeared or went is found by looking a
    // few commands ahead; anything else counts as changed in both.
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = 0, j = 0;
    while (i < was.size() && j < is.size() && !cutChanged) {
        if (was[i] == is[j]) {
            pairs.push_back({i, j});
            ++i, ++j;
            continue;
        }
        std::size_t skip = 1;
        while (skip <= kLookAhead && !(j + skip < is.size() && was[i] == is[j + skip]) &&
               !(i + skip < was.size() && was[i + skip] == is[j]))
            ++skip;
        if (skip > kLookAhead) {
            changedAt(false, i), changedAt(true, j);
            ++i, ++j;
        } else if (j + skip < is.size() && was[i] == is[j + skip]) {
            for (; skip > 0; --skip, ++j) changedAt(true, j);
        } else {
            for (; skip > 0; --skip, ++i) changedAt(false, i);
        }
    }
    for (; i < was.size(); ++i) changedAt(false, i);
    for (; j < is.size(); ++j) changedAt(true, j);
    if (cutChanged) return std::nullopt;
    // A pair that covers: what it hides of what lies under it in both frames stays hidden.
    std::vector<Pair> covering;
    if (afterCover.size() == is.size())
        for (const Pair& p : pairs)
            if (afterCover[p.after].w > 0) covering.push_back(p);
    std::vector<Rect> areas;
    for (const Changed& c : changes) {
        const Rect reach = c.inAfter ? afterReach[c.at] : beforeReach[c.at];
        const bool hidden = std::any_of(covering.begin(), covering.end(), [&](const Pair& p) {
            const Rect r = afterCover[p.after];
            return (c.inAfter ? p.after : p.before) > c.at && r.x <= reach.x && r.y <= reach.y &&
                   r.x + r.w >= reach.x + reach.w && r.y + r.h >= reach.y + reach.h;
        });
        if (!hidden) addChange(areas, c.inAfter ? is[c.at] : was[c.at], reach, view);
    }
    merge(areas);
    float covered = 0;
    for (const Rect& r : areas) covered += area(r);
    if (covered > kMostOfTheView * area(view)) return std::nullopt;
    return areas;
}

}  // namespace engine
