#pragma once
// Which parts of the screen a new frame changes. A renderer that keeps its last frame repaints only those, so a
// drag or a ticking timer costs the pixels it moves rather than the whole screen.
#include <optional>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

// The frame on screen, with where each of its commands reached.
struct ShownFrame {
    DrawList list;
    std::vector<Rect> reach;
};

// Where each command of `list` can leave pixels: its rectangle, turned, with pixels to spare for smoothing and
// rounding. A cut covers nothing itself (an empty rectangle).
std::vector<Rect> reachOf(const DrawList& list, RenderBackend& renderer);

// A few whole-pixel rectangles inside `view` outside which `after` draws exactly what `before` drew; none when
// `after` is better drawn whole (its background or a cut changed, or most of the view did).
std::optional<std::vector<Rect>> changedAreas(const DrawList& before, const std::vector<Rect>& beforeReach,
                                              const DrawList& after, const std::vector<Rect>& afterReach, Rect view);

bool overlaps(Rect a, Rect b);

}  // namespace engine
