// The renderer's own blend of a colour over a rectangle (the fade masks, the dimmed backdrops) must give the
// pixels SDL's blended fill gives, in the window's pixel format and in the offscreen one, in place and while
// copying a kept frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/PixelBlend.h"

namespace {

struct BlendCase {
    Uint32 format;
    SDL_Color color;
};

class PixelBlend : public ::testing::TestWithParam<BlendCase> {
protected:
    // 256 x 67 pixels, every channel taking every value across the rows (an odd width leaves a tail past the
    // processor's four-pixel steps).
    static SDL_Surface* picture(Uint32 format) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 67, 256, 32, format);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                row[x] = static_cast<Uint32>(((y + 3 * x) & 0xff) << 24 | ((255 - y) & 0xff) << 16 | ((y * 7 + x) & 0xff) << 8 | y);
        }
        return s;
    }
    static std::vector<Uint32> pixels(const SDL_Surface* s) {
        std::vector<Uint32> out(static_cast<std::size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y) * s->w], static_cast<const Uint8*>(s->pixels) + y * s->pitch, s->w * 4u);
        return out;
    }
    // What SDL's software renderer gives for the same fill.
    static std::vector<Uint32> sdlFill(Uint32 format, SDL_Rect rect, const SDL_Rect* cut, SDL_Color c) {
        SDL_Surface* s = picture(format);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        SDL_RenderSetClipRect(r, cut);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(r, &rect);
        SDL_RenderFlush(r);
        std::vector<Uint32> out = pixels(s);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
        return out;
    }
};

TEST_P(PixelBlend, InPlaceAndFromAKeptFrameItGivesSdlsPixels) {
    const BlendCase& c = GetParam();
    const SDL_Rect whole{0, 0, 67, 256}, part{5, 9, 50, 200}, cut{0, 20, 30, 100};
    for (const auto& [rect, clip] : {std::pair{whole, static_cast<const SDL_Rect*>(nullptr)}, {part, nullptr}, {part, &cut}}) {
        SDL_Surface* s = picture(c.format);
        ASSERT_TRUE(platform::blendOver(s, s, rect, clip, c.color));
        EXPECT_EQ(pixels(s), sdlFill(c.format, rect, clip, c.color)) << "in place, rectangle at " << rect.x << "," << rect.y;
        SDL_FreeSurface(s);
    }
    // From a kept frame: the whole output written, the kept pixels untouched.
    SDL_Surface* kept = picture(c.format);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 67, 256, 32, c.format);
    ASSERT_TRUE(platform::blendOver(kept, out, whole, nullptr, c.color));
    EXPECT_EQ(pixels(out), sdlFill(c.format, whole, nullptr, c.color));
    SDL_Surface* original = picture(c.format);
    EXPECT_EQ(pixels(kept), pixels(original));
    SDL_FreeSurface(original);
    SDL_FreeSurface(out);
    SDL_FreeSurface(kept);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PixelBlend,
    ::testing::Values(BlendCase{SDL_PIXELFORMAT_RGB888, {0, 0, 0, 1}}, BlendCase{SDL_PIXELFORMAT_RGB888, {0, 0, 0, 128}},
                      BlendCase{SDL_PIXELFORMAT_RGB888, {12, 200, 77, 254}}, BlendCase{SDL_PIXELFORMAT_RGB888, {255, 255, 255, 90}},
                      BlendCase{SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 1}}, BlendCase{SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 128}},
                      BlendCase{SDL_PIXELFORMAT_ARGB8888, {12, 200, 77, 254}},
                      BlendCase{SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 90}}));

TEST(PixelBlendPairs, OtherFormatsAndMismatchedPicturesAreLeftToSdl) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* xrgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect all{0, 0, 8, 8};
    const SDL_Color c{0, 0, 0, 100};
    EXPECT_FALSE(platform::blendOver(abgr, abgr, all, nullptr, c));
    EXPECT_FALSE(platform::blendOver(argb, xrgb, all, nullptr, c));
    EXPECT_FALSE(platform::blendOver(small, argb, all, nullptr, c));
    for (SDL_Surface* s : {argb, xrgb, abgr, small}) SDL_FreeSurface(s);
}

}  // namespace
