// picturecache PNG...: writes beside each PNG its picture cache (engine/PictureCache.h), the pixels SDL2_image
// decodes from it (a large opaque one's in ARGB order), so that the game reads them without decoding the PNG. A picture whose pixels are not four
// bytes each with no colour key (a palette, a transparent colour) keeps no cache; the game decodes its PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/PictureCache.h"

namespace {

// At least 256 x 256 pixels, every one of them at full alpha.
bool largeAndOpaque(const SDL_Surface* picture) {
    if (picture->w * picture->h < 256 * 256 || !picture->format->Amask) return false;
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] & picture->format->Amask) != picture->format->Amask) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picturecache PNG...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string png = argv[i];
        const std::string cache = engine::pictureCacheFile(png);
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SDL_Surface* picture = in.bad() ? nullptr : IMG_Load(png.c_str());
        if (!picture) {
            std::fprintf(stderr, "picturecache: cannot read %s: %s\n", png.c_str(), IMG_GetError());
            return 1;
        }
        std::error_code ignored;
        std::filesystem::remove(cache, ignored);
        const bool fourBytes = picture->format->BytesPerPixel == 4 && !picture->format->palette && !SDL_HasColorKey(picture) &&
                               !SDL_MUSTLOCK(picture);
        if (fourBytes && picture->format->format != SDL_PIXELFORMAT_ARGB8888 && largeAndOpaque(picture)) {
            // A background: kept in the order of the renderer's own pictures (ARGB), it is stretched to the
            // window's size straight into its fitted copy, with no copy of its size in between. Opaque, it
            // draws the same pixels in either order.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
            if (!argb) {
                std::fprintf(stderr, "picturecache: cannot convert %s: %s\n", png.c_str(), SDL_GetError());
                SDL_FreeSurface(picture);
                return 1;
            }
            SDL_FreeSurface(picture);
            picture = argb;
        }
        if (fourBytes) {
            const engine::CachedPictureHead head{picture->w, picture->h, picture->format->format};
            const std::string packed =
                engine::encodePictureCache(bytes, head, static_cast<const unsigned char*>(picture->pixels), picture->pitch);
            std::ofstream out(cache, std::ios::binary);
            out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
            if (!out.flush()) {
                std::fprintf(stderr, "picturecache: cannot write %s\n", cache.c_str());
                SDL_FreeSurface(picture);
                return 1;
            }
        } else {
            std::printf("picturecache: %s keeps no cache (its pixels are not four bytes each without a colour key)\n",
                        png.c_str());
        }
        SDL_FreeSurface(picture);
    }
    return 0;
}
