#include "platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <optional>

#include "engine/PictureCache.h"

namespace platform {

namespace {

// Read in one piece: a byte at a time through the stream's iterators took several times as long.
std::optional<std::string> bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

// The cached pixels of `png`; none when there is no cache (*note empty) or it cannot be used (*note says why).
SDL_Surface* cached(const std::string& png, std::string* note) {
    const std::string file = engine::pictureCacheFile(png);
    const std::optional<std::string> cache = bytesOf(file);
    if (!cache) return nullptr;
    const std::optional<std::string> source = bytesOf(png);
    if (!source) return nullptr;
    std::string why;
    SDL_Surface* picture = nullptr;
    if (const auto head = engine::readPictureCacheHead(*cache, *source, &why)) {
        // Four bytes a pixel, in a format SDL knows, or the pixels would not fit the rows made for them.
        if (SDL_BYTESPERPIXEL(head->format) != 4 || SDL_ISPIXELFORMAT_INDEXED(head->format) ||
            SDL_ISPIXELFORMAT_FOURCC(head->format) || SDL_GetPixelFormatName(head->format) == std::string("SDL_PIXELFORMAT_UNKNOWN"))
            why = "its pixel format is not one of four bytes";
        else if (!(picture = SDL_CreateRGBSurfaceWithFormat(0, head->width, head->height, 32, head->format)))
            why = SDL_GetError();
        else if (!engine::unpackPictureCache(*cache, *head, static_cast<unsigned char*>(picture->pixels), picture->pitch, &why)) {
            SDL_FreeSurface(picture);
            picture = nullptr;
        }
    }
    if (!picture) *note = "render: the picture cache " + file + " is not used (" + why + "); decoding the PNG";
    return picture;
}

}  // namespace

SDL_Surface* loadPicture(const std::string& file, std::string* error, std::string* note) {
    if (SDL_Surface* picture = cached(file, note)) return picture;
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) *error = IMG_GetError();
    return picture;
}

}  // namespace platform
