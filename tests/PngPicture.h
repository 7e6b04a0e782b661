/*
 * Turns an image file into a plain vector of pixels through SDL_image; a file that fails to load
 * or convert gives a picture with w and h 0.
 */
#pragma once
// A PNG read back into memory, as the renderer's screenshots are checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> argb;
    // Both x and y must lie inside the picture: at width 10, (3, 2) reads entry 23.
    Rgb at(int x, int y) const {
        const Uint32 p = argb[static_cast<std::size_t>(y * w + x)];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    bool lit(int x, int y) const {
        const Rgb c = at(x, y);
        return c.r > 40 || c.g > 40 || c.b > 40;
    }
};

inline Picture readPng(const std::filesystem::path& file) {
    Picture pic;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return pic;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return pic;
    pic.w = argb->w;
    pic.h = argb->h;
    for (int y = 0; y < pic.h; ++y) {
        // Rows lie pitch bytes apart, which can exceed w * 4, so copying row by row leaves padding
        // out.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        pic.argb.insert(pic.argb.end(), row, row + pic.w);
    }
    SDL_FreeSurface(argb);
    return pic;
}

