/*
 * Turns the least readable scale, 12 / 24 = 0.5, into a smallest window size and a test for a
 * given size.
 */
#include "app/ReadableWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/UI.h"

namespace readable {

namespace {
constexpr float kScale = kLeastPixels / kSmallestText;
}

platform::PixelSize leastWindow() {
    return {static_cast<int>(std::ceil(engine::kCanvasWidth * kScale)), static_cast<int>(std::ceil(engine::kCanvasHeight * kScale))};
}

bool fits(platform::PixelSize drawn) {
    // The view is the largest 9:16 rectangle in the window.
    const float scale = std::min(static_cast<float>(drawn.w) / engine::kCanvasWidth, static_cast<float>(drawn.h) / engine::kCanvasHeight);
    // The slack lets through a scale that float rounding leaves just under the limit.
    return scale >= kScale - 1e-4f;
}

}  // namespace readable
