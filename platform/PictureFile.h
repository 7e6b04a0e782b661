#pragma once
// A picture file's pixels: from the picture cache beside a PNG (engine/PictureCache.h) when there is one
// made from that very PNG, else decoded by SDL2_image. Safe on any thread: it logs nothing itself.
#include <string>

struct SDL_Surface;

namespace platform {

// The pixels of `file`, none with *error saying why; *note says why a cache beside it was passed over (for the
// log: a cache that does not match is a build left half made, or a PNG changed by hand).
SDL_Surface* loadPicture(const std::string& file, std::string* error, std::string* note);

}  // namespace platform
