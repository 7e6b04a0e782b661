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

// Where each command of `list` hides all that was drawn before it: the opaque core of a straight picture drawn
// at full alpha (a little inside it), or a solid rectangle at full alpha; empty for the rest.
std::vector<Rect> coverOf(const DrawList& list, const RenderBackend& renderer);

// A few whole-pixel rectangles inside `view` outside which `after` draws exactly what `before` drew; none when
// `after` is better drawn whole (its background or a cut changed, or most of the view did). With `afterCover`
// (coverOf(after)), a change wholly under a command that both frames draw alike and that covers it is hidden
// by it and needs no repainting (a light drifting behind the board).
std::optional<std::vector<Rect>> changedAreas(const DrawList& before, const std::vector<Rect>& beforeReach,
                                              const DrawList& after, const std::vector<Rect>& afterReach, Rect view,
                                              const std::vector<Rect>& afterCover = {});

bool overlaps(Rect a, Rect b);

// Whether command `c`, which reaches `reach`, can leave pixels in `area`: a turned picture only near its turned
// rectangle, not all over the rectangle around it (a long diagonal link's is nearly all empty).
bool reaches(const DrawCommand& c, Rect reach, Rect area);

}  // namespace engine
