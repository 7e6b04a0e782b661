/*
 * Converts between screen pixels and canvas units using the view's scale and viewport.
 */
#include "menus/SwipeSpace.h"

#include <cmath>

namespace swipe_space {

int widthPixels(const engine::View& view) { return static_cast<int>(std::lround(view.viewport.w)); }

float canvasFromPixels(const engine::View& view, float pixels) {
    return view.canvasScale > 0 ? pixels / view.canvasScale : 0.0f;
}

float pixelsFromCanvasX(const engine::View& view, float canvasX) {
    // Subtracting the viewport's left edge takes out the bar beside the view.
    return view.canvasToScreen({canvasX, 0}).x - view.viewport.x;
}

}  // namespace swipe_space
