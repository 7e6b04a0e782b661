#pragma once
// The page's canvas as the game's window: the frame is drawn in software in memory (SDL's window pixels), and
// only the areas a frame repainted are copied to the canvas, so a still screen whose clock ticks sends the
// browser its digits alone, where a WebGL canvas is drawn whole and handed whole to the compositor each time.
// The page sets the canvas's size on the page; the window is sized in the canvas's own pixels (the page's
// `linklightCanvasPixels`) and follows the page's resizes.
#include <cstddef>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace platform::web {

// Copies `count` areas of `frame` to the canvas, or all of it when there are none.
void showOnCanvas(const SDL_Surface& frame, const SDL_Rect* areas, std::size_t count);
// From now on the window takes the canvas's size in pixels whenever the page is resized.
void followCanvasSize(SDL_Window* window);

}  // namespace platform::web
