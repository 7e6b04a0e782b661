#pragma once
// A colour blended over a rectangle of 32-bit pixels, as SDL's own blended fill blends it (its rounding
// included, so the pixels are the same), several pixels at a time where the processor can. It may read the
// pixels under the colour from another picture of the same size and format (a kept frame), so that a fade's
// frame is one pass: the copy of what lies under the mask and the mask together.
#include <SDL.h>

namespace platform {

// Writes into `rect` of `to` (cut to it and to `cut`, when given) the pixels of `from` at the same place with
// `color` blended over them; `from` may be `to`. Both in XRGB (SDL_PIXELFORMAT_RGB888, whose unused byte is
// written 0, as SDL does) or both in ARGB (SDL_PIXELFORMAT_ARGB8888), of the same size, neither needing a
// lock. False, with nothing written, for any other pair.
bool blendOver(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect, const SDL_Rect* cut, SDL_Color color);

}  // namespace platform
