#pragma once
// The level select's gestures and page-turn thresholds are measured in screen pixels of the 9:16 view,
// while its pages live on the canvas in reference units. Every crossing between the two goes through here,
// so a phone of any resolution and a letterboxed desktop window turn pages alike.
#include "engine/Engine.h"

namespace swipe_space {

// W: the view's width in whole screen pixels (the whole screen on a phone; without the bars on a desktop).
int widthPixels(const engine::View& view);
// A distance the finger moved on screen, as a distance on the canvas.
float canvasFromPixels(const engine::View& view, float pixels);
// A canvas x position as screen pixels from the view's left edge.
float pixelsFromCanvasX(const engine::View& view, float canvasX);

}  // namespace swipe_space
