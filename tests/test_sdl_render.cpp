// The SDL renderer, drawn offscreen and read back from its own screenshots: quads, tint, rotation, nine-slice,
// text placement, and what happens when files are missing; then the engine's frames through it: cut to the
// 9:16 view, and drawn again only when something on them changed.
#include <gtest/gtest.h>

#include "TestFolder.h"
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Headless.h"
#include "PngPicture.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "platform/PictureFile.h"
#include "platform/SdlRenderer.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::Quad;
using engine::Rect;
using engine::TextAlign;
using platform::SdlRenderer;

namespace {

// Tests that load this path assert on the result, so on a machine without this font they fail
// rather than skip.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The callback returns each pixel as 0xAARRGGBB, which matches the surface's ARGB8888 format. Rows
// are stepped by the surface's pitch in bytes, since SDL may pad a row beyond w * 4. gtest's
// ASSERT macros need a function returning void, so this one cannot be changed to return the path
// or a success flag.
void writePng(const fs::path& file, int w, int h, const std::function<Uint32(int x, int y)>& argbAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argbAt(x, y);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Each channel may be 12 steps off, which absorbs rounding in blending and filtering: a wanted 128
// accepts 116 to 140. Use it for points well inside a flat colour. Tests that need exact pixels
// compare the argb vectors instead.
void expectColour(const Picture& pic, int x, int y, Rgb want) {
    const Rgb got = pic.at(x, y);
    EXPECT_NEAR(got.r, want.r, 12) << "red at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 12) << "green at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 12) << "blue at " << x << "," << y;
}

// The pivot is counted from the top-left corner of dst, in the same pixels: a dst of {0, 12, 32,
// 8} with pivot {16, 4} turns about (16, 16). The angle is in degrees. Border fields keep their
// defaults, so a test that wants a nine-slice sets them on the returned quad.
Quad quadAt(Rect dst, engine::Vec2 pivot = {}, float angle = 0) {
    Quad q;
    q.dst = dst;
    q.pivot = pivot;
    q.angle = angle;
    return q;
}

// gtest builds a new fixture for each test, so the pictures and shots of one test are never found
// by another through these members.
class SdlRender : public ::testing::Test {
protected:
    TestFolder folder{"render"};
    // Initialised from folder, so it has to stay declared after it.
    const fs::path dir = folder.path;

    // Draws one frame and reads it back through a screenshot taken before it is shown.
    Picture shoot(SdlRenderer& r, const std::function<void()>& draw) {
        // Clearing to opaque black matters to the callers: many of them take a black pixel as
        // proof that nothing was drawn there, and see-through colours are worked out over black.
        r.beginFrame({0, 0, 0, 1});
        draw();
        const fs::path shot = dir / "shot.png";
        // EXPECT and not ASSERT, because ASSERT returns nothing and this function must return a
        // Picture. The same file is overwritten by each call, which is fine as the pixels are read
        // into memory before returning.
        EXPECT_TRUE(r.savePng(shot.string()));
        r.endFrame();
        return readPng(shot);
    }
};

TEST_F(SdlRender, SolidAndTintedQuadsLandWhereAsked) {
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    writePng(dir / "white.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    const auto white = r->loadTexture((dir / "white.png").string());
    ASSERT_TRUE(white);
    EXPECT_EQ(white->width, 4);
    // Loading a path again while its texture is held must give the same object, not a second copy.
    EXPECT_EQ(r->loadTexture((dir / "white.png").string()), white);

    const Picture pic = shoot(*r, [&] {
        r->drawQuad(nullptr, quadAt({0, 0, 32, 32}), {1, 0, 0, 1});
        r->drawQuad(white.get(), quadAt({32, 0, 32, 32}), {0, 1, 0, 1});
        // Half-opaque blue over the black clear gives 0.5 * 255, so about 128 is expected below at
        // (16, 48).
        r->drawQuad(white.get(), quadAt({0, 32, 32, 32}), {0, 0, 1, 0.5f});
    });
    ASSERT_EQ(pic.w, 64);
    ASSERT_EQ(pic.h, 64);
    expectColour(pic, 16, 16, {255, 0, 0});
    expectColour(pic, 1, 1, {255, 0, 0});
    expectColour(pic, 48, 16, {0, 255, 0});
    expectColour(pic, 16, 48, {0, 0, 128});
    // The fourth quarter is left undrawn and must keep the clear colour.
    expectColour(pic, 48, 48, {0, 0, 0});
}

TEST_F(SdlRender, QuadsTurnClockwiseAboutTheirPivot) {
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    // Left half red, right half blue, so the picture shows which way it turned.
    writePng(dir / "halves.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
    const auto halves = r->loadTexture((dir / "halves.png").string());
    ASSERT_TRUE(halves);
    // A clockwise quarter turn, with y pointing down, takes an offset (x, y) from the pivot to
    // (-y, x). The first quad's red end at (-16, 0) therefore goes to (0, -16), the top, and the
    // quad covers x 12 to 20, y 0 to 32. The second, pivoted on its corner, goes from x 40 to 56,
    // y 40 to 48 to x 32 to 40, y 40 to 56.
    const Picture pic = shoot(*r, [&] {
        r->drawQuad(halves.get(), quadAt({0, 12, 32, 8}, {16, 4}, 90), {1, 1, 1, 1});
        r->drawQuad(halves.get(), quadAt({40, 40, 16, 8}, {0, 0}, 90), {1, 1, 1, 1});
    });
    // About its centre (16,16): now upright, the red end on top.
    expectColour(pic, 16, 4, {255, 0, 0});
    expectColour(pic, 16, 28, {0, 0, 255});
    // This point was covered before the turn, so black here shows that the quad was turned and not
    // merely drawn twice.
    expectColour(pic, 4, 16, {0, 0, 0});
    // About its top-left corner (40,40): now hanging down and to the left of that corner.
    expectColour(pic, 36, 43, {255, 0, 0});
    expectColour(pic, 36, 53, {0, 0, 255});
    // Also inside the quad as it would lie unturned.
    expectColour(pic, 48, 44, {0, 0, 0});
}

// Settling moves a quad to where software drawing puts it: drawn settled, it gives the pixels it gave as asked,
// and a quad a fraction of a pixel away (or tinted a fraction of a step) settles to the same quad.
struct SettleCase {
    // Becomes part of the gtest test name, so it may hold only letters and digits, without spaces,
    // and must be unique in the list.
    const char* name;
    const char* picture;  // "" for a solid quad
    Quad quad;
    Color tint;
    bool moves;  // whether settling moves the quad (pictures fitted on whole pixels do)
};

// gtest finds this by argument-dependent lookup, so it has to live in the same namespace as
// SettleCase.
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

// SdlRender already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Settle : public SdlRender, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settle, ASettledQuadDrawsThePixelsOfTheQuadAsked) {
    const SettleCase& c = GetParam();
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    // A see-through gradient, a plain white and a framed picture: the three ways a picture is drawn.
    writePng(dir / "gradient.png", 16, 12, [](int x, int y) { return static_cast<Uint32>(40 + 13 * x) << 24 | 0xFF8020u | y << 3; });
    writePng(dir / "white.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    // The opaque red frame is 3 pixels wide (0 to 2 and 9 to 11 of 12), which is the border the
    // nine-slice case asks for, and the green middle is half see-through so that a wrong overlap
    // would alter the pixels.
    writePng(dir / "frame.png", 12, 12, [](int x, int y) { return x < 3 || y < 3 || x > 8 || y > 8 ? 0xFFFF0000u : 0x8000FF00u; });
    // An empty name leaves the texture null, which makes drawQuad draw a solid quad.
    const auto texture = *c.picture ? r->loadTexture((dir / c.picture).string()) : nullptr;
    // Holds only if a named picture loaded; without it a failed load would quietly turn the case
    // into one about solid quads.
    ASSERT_EQ(texture != nullptr, *c.picture != 0);
    Quad settled = c.quad;
    Color tint = c.tint;
    // settle rewrites the quad and the tint in place, so it works on copies and the asked values
    // in c stay available for comparison.
    r->settle(texture.get(), settled, tint);
    EXPECT_EQ(settled != c.quad, c.moves);
    const Picture asked = shoot(*r, [&] { r->drawQuad(texture.get(), c.quad, c.tint); });
    const Picture drawn = shoot(*r, [&] { r->drawQuad(texture.get(), settled, tint); });
    // No tolerance here: a settled quad stands in for the asked one when frames are compared, so
    // one differing pixel would already be a fault.
    EXPECT_TRUE(asked.argb == drawn.argb);

    // The nudge of 0.05 is small enough that in the moving cases the position crosses neither a
    // whole nor a half pixel: 10.3 becomes 10.35 and 20.6 becomes 20.55. Values added to the list
    // need the same margin, or the two quads may rightly settle apart.
    Quad near = c.quad;
    near.dst.x += 0.05f, near.dst.y -= 0.05f;
    // 0.0001 is about 0.026 of a 1/255 step. For a channel at 1 the nudged values are about 255.03
    // and 254.97 steps, and both have to settle to 255, so cutting off the fraction would not do.
    Color nearTint{c.tint.r + 0.0001f, c.tint.g, c.tint.b, c.tint.a - 0.0001f};
    r->settle(texture.get(), near, nearTint);
    // A quad that stays where asked keeps its nudge too, so near and settled then differ by
    // design.
    if (c.moves) {
        EXPECT_EQ(near, settled);
    }
    EXPECT_EQ(nearTint, tint) << "tints settle to whole steps";
}

INSTANTIATE_TEST_SUITE_P(
    All, Settle,
    ::testing::Values(SettleCase{"AStretchedPicture", "gradient.png", quadAt({10.3f, 20.6f, 30.4f, 17.2f}), {0.72f, 0.88f, 0.31f, 0.8f}, true},
                      SettleCase{"APictureAtItsOwnSize", "gradient.png", quadAt({5.7f, 6.2f, 16, 12}), {1, 1, 1, 1}, true},
                      SettleCase{"ATintedWhitePicture", "white.png", quadAt({3.4f, 40.7f, 50.2f, 9.6f}), {0.2f, 0.4f, 0.6f, 0.55f}, true},
                      SettleCase{"ATurnedPicture", "gradient.png", quadAt({12.6f, 14.3f, 36.3f, 9.4f}, {0, 4.7f}, 33), {0.88f, 0.95f, 1, 0.95f}, true},
                      SettleCase{"ATurnedSolid", "", quadAt({20.2f, 18.8f, 30, 4}, {15, 2}, -60), {1, 0, 0, 1}, true},
                      SettleCase{"ASolidStaysWhereAsked", "", quadAt({4.4f, 4.6f, 20.5f, 30.2f}), {0, 1, 0, 0.6f}, false},
                      SettleCase{"ANineSliceStaysWhereAsked", "frame.png",
                                 [] {
                                     Quad q = quadAt({6.3f, 7.7f, 40.2f, 30.6f});
                                     // With the 3-pixel frame of frame.png at this scale the drawn
                                     // border is 4.5 pixels wide, so the case covers borders that
                                     // end between pixels.
                                     q.border = 3;
                                     q.borderScale = 1.5f;
                                     return q;
                                 }(),
                                 {1, 1, 1, 1}, false}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

// The opaque core of a picture: the part of it that hides what it is drawn over.
struct CoreCase {
    // Also the gtest test name, so letters and digits only.
    const char* name;
    int w, h;
    // Serves twice: it paints the picture, and it is asked again for the true alpha of the pixels
    // the renderer claims are opaque.
    std::function<Uint32(int x, int y)> argbAt;
    Rect within;  // the core lies inside this (empty: there is none)
    float leastShare;  // and takes at least this share of it
};

void PrintTo(const CoreCase& c, std::ostream* os) { *os << c.name; }

class OpaqueCore : public SdlRender, public ::testing::WithParamInterface<CoreCase> {};

TEST_P(OpaqueCore, HoldsOnlyOpaquePixels) {
    const CoreCase& c = GetParam();
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    writePng(dir / "picture.png", c.w, c.h, c.argbAt);
    const auto picture = r->loadTexture((dir / "picture.png").string());
    ASSERT_TRUE(picture);
    // loadTexture gives the size without decoding the pixels, so nothing can be known about their
    // alpha yet. A caller has to cope with an empty core until the picture has been drawn.
    EXPECT_EQ(r->opaqueCore(picture.get()).w, 0) << "not known before it is decoded";
    // The shot is thrown away; the draw is there to make the renderer decode the picture.
    shoot(*r, [&] { r->drawQuad(picture.get(), quadAt({0, 0, 32, 32}), {1, 1, 1, 1}); });
    // The core is in the picture's own pixels, not those of the 32 by 32 quad it was drawn into,
    // which is why it can be held against within and argbAt directly.
    const Rect core = r->opaqueCore(picture.get());
    if (c.within.w == 0) {
        // The product lets either side be zero, as any rectangle without area means there is no
        // core.
        EXPECT_EQ(core.w * core.h, 0);
        return;
    }
    // The core need not be the largest possible. It must lie inside the bounds and cover a least
    // share of them: for the plate 0.8 * 280 * 260, or 58240 pixels.
    EXPECT_GE(core.x, c.within.x);
    EXPECT_GE(core.y, c.within.y);
    EXPECT_LE(core.x + core.w, c.within.x + c.within.w);
    EXPECT_LE(core.y + core.h, c.within.y + c.within.h);
    EXPECT_GE(core.w * core.h, c.leastShare * c.within.w * c.within.h);
    // Looks at each third pixel in both directions, which keeps a 300-pixel picture quick while
    // still landing many times in a rounded corner. A single see-through pixel could fall between
    // the samples; the case with one hole expects no core at all and so returns before this loop.
    for (int y = static_cast<int>(core.y); y < core.y + core.h; y += 3)
        for (int x = static_cast<int>(core.x); x < core.x + core.w; x += 3) ASSERT_EQ(c.argbAt(x, y) >> 24, 0xFFu) << x << "," << y;
}

// A plate with round corners (radius 30) inside a soft see-through shadow, as the board is drawn.
Uint32 plate(int x, int y) {
    // dx and dy tell how far the point lies beyond the straight edges' span, and are zero within
    // it. At (15, 15) both are 25, and 625 + 625 is more than 900, so the point is cut off by the
    // round corner. At (10, 150) dx is 30 and dy is 0, which gives exactly 900 and is still
    // inside.
    const int dx = std::max({0, 40 - x, x - 259}), dy = std::max({0, 40 - y, y - 239});
    const bool inside = x >= 10 && x < 290 && y >= 10 && y < 270 && dx * dx + dy * dy <= 900;
    // Outside the plate the alpha is 0x40 and not zero, so the core cannot be told merely by where
    // the picture stops being empty.
    return inside ? 0xFF203040u : 0x40000000u;
}

// The cases fix the limits of the search. A picture opaque throughout is all core even at 64 by
// 48, while a 100 by 100 one with only its first 5 columns see-through reports none. One clear
// pixel at (40, 200) in an otherwise opaque 300 by 300 picture is enough to give none, as is a
// clear disc of radius 50 in the middle.
INSTANTIATE_TEST_SUITE_P(
    All, OpaqueCore,
    ::testing::Values(CoreCase{"AnOpaquePictureIsAllCore", 64, 48, [](int, int) { return 0xFF336699u; }, {0, 0, 64, 48}, 1},
                      CoreCase{"APlateWithRoundCornersLeavesTheCornersOut", 300, 280, plate, {10, 10, 280, 260}, 0.8f},
                      CoreCase{"AHoleAnywhereLeavesNone", 300, 300, [](int x, int y) { return x == 40 && y == 200 ? 0u : 0xFFFFFFFFu; }, {}, 0},
                      CoreCase{"ASeeThroughCentreLeavesNone", 300, 300,
                               [](int x, int y) { return (x - 150) * (x - 150) + (y - 150) * (y - 150) < 2500 ? 0u : 0xFFFFFFFFu; }, {}, 0},
                      CoreCase{"ASmallPictureIsNotLookedInto", 100, 100, [](int x, int) { return x < 5 ? 0x80FFFFFFu : 0xFFFFFFFFu; }, {}, 0}),
    [](const ::testing::TestParamInfo<CoreCase>& info) { return std::string(info.param.name); });

TEST_F(SdlRender, NineSliceKeepsTheBorderAtItsScale) {
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    // A 2-pixel blue frame around a white middle.
    writePng(dir / "frame.png", 6, 6, [](int x, int y) {
        // Of the six columns and rows, 0, 1, 4 and 5 are frame and 2 and 3 are middle, so the
        // frame matches the border of 2 set on the quad below.
        const bool border = x < 2 || y < 2 || x > 3 || y > 3;
        return border ? 0xFF0000FFu : 0xFFFFFFFFu;
    });
    const auto frame = r->loadTexture((dir / "frame.png").string());
    ASSERT_TRUE(frame);
    Quad q = quadAt({8, 8, 48, 48});
    // border counts picture pixels and borderScale turns them into screen pixels: 2 * 2 gives 4.
    // The quad covers 8 to 56, so its border lies at 8 to 12 and 52 to 56.
    q.border = 2;
    q.borderScale = 2;
    const Picture pic = shoot(*r, [&] { r->drawQuad(frame.get(), q, {1, 1, 1, 1}); });
    // Four screen pixels of border; stretched whole, it would have been sixteen.
    for (auto [x, y] : {std::pair{10, 32}, {53, 32}, {32, 10}, {32, 53}, {10, 10}, {53, 53}})
        expectColour(pic, x, y, {0, 0, 255});
    // Sixteen and 47 are picked to tell the slices from a plain stretch. Stretched whole, the
    // picture would grow eightfold and its frame would cover 8 to 24 and 40 to 56, painting these
    // points blue.
    for (auto [x, y] : {std::pair{16, 32}, {47, 32}, {32, 16}, {32, 47}, {32, 32}})
        expectColour(pic, x, y, {255, 255, 255});
    expectColour(pic, 4, 4, {0, 0, 0});
}

// A nine-slice quad where the view's scale puts it: at fractional positions and sizes, its border drawn at a
// fractional scale, opaque or see-through.
struct SlicedPlacement {
    const char* name;
    Rect dst;
    // Screen pixels for each picture pixel of the border: at 0.6667 a border of 5 is drawn about
    // 3.3 pixels wide.
    float borderScale;
    float alpha;
};

void PrintTo(const SlicedPlacement& p, std::ostream* os) { *os << p.name; }

class NineSlicePlacement : public SdlRender, public ::testing::WithParamInterface<SlicedPlacement> {};

TEST_P(NineSlicePlacement, ThePiecesJoinWithoutASeam) {
    auto r = SdlRenderer::createOffscreen({80, 64});
    ASSERT_TRUE(r);
    // A flat grey picture in a one-pixel blue rim, sliced 5 pixels in: every seam between two pieces would
    // cross the flat grey.
    writePng(dir / "flat.png", 16, 16, [](int x, int y) {
        const bool rim = x == 0 || y == 0 || x == 15 || y == 15;
        return rim ? 0xFF0000FFu : 0xFFB4B4B4u;
    });
    const auto flat = r->loadTexture((dir / "flat.png").string());
    ASSERT_TRUE(flat);
    const SlicedPlacement& p = GetParam();
    Quad q = quadAt(p.dst);
    // Wider than the one-pixel rim on purpose, so that the cuts run through the flat grey and not
    // along a change of colour that would hide a seam.
    q.border = 5;
    q.borderScale = p.borderScale;
    const Picture pic = shoot(*r, [&] { r->drawQuad(flat.get(), q, {1, 1, 1, p.alpha}); });

    // Inside the rim (and a pixel more for where the rim's edge is smoothed), every pixel has the grey of the
    // quad's centre: a gap between pieces shows the black behind, an overlap doubles a see-through grey.
    const int inset = static_cast<int>(std::ceil(p.borderScale)) + 1;
    // Rounds the quad's edges inwards before the inset is taken off, so partly covered edge pixels
    // stay out. For the Enlarged case left is 3 + 4 = 7 and right is 73 - 4 = 69, and the loops
    // stop before right and bottom.
    const int left = static_cast<int>(std::ceil(p.dst.x)) + inset, right = static_cast<int>(p.dst.x + p.dst.w) - inset;
    const int top = static_cast<int>(std::ceil(p.dst.y)) + inset, bottom = static_cast<int>(p.dst.y + p.dst.h) - inset;
    // The reference is read from the picture and not written as a fixed grey, as the same check
    // must serve the see-through case, where the grey of 180 at half alpha over black is about 90.
    const Rgb centre = pic.at(static_cast<int>(p.dst.x + p.dst.w / 2), static_cast<int>(p.dst.y + p.dst.h / 2));
    // Without this a quad that was not drawn at all would pass, with each pixel as black as the
    // centre.
    ASSERT_GT(centre.r, 40) << "the quad is drawn";
    int off = 0;
    std::string first;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Rgb c = pic.at(x, y);
            // Two steps allow for rounding only. In the see-through case a gap would fall from
            // about 90 towards 0 and a pixel covered twice would rise to about 135, both far
            // outside.
            if (std::abs(c.r - centre.r) <= 2 && std::abs(c.g - centre.g) <= 2 && std::abs(c.b - centre.b) <= 2) continue;
            // Each odd pixel is counted but only the first is described, so a whole seam gives one
            // readable failure.
            if (off++ == 0) first = std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(c.r) + "," +
                                    std::to_string(c.g) + "," + std::to_string(c.b);
        }
    EXPECT_EQ(off, 0) << "pixels unlike the centre's " << centre.r << "," << centre.g << "," << centre.b
                      << "; the first: " << first;
}

// The see-through case is the one that can reveal overlapping pieces: an opaque grey painted twice
// looks the same as painted once. The opaque cases catch gaps.
INSTANTIATE_TEST_SUITE_P(All, NineSlicePlacement,
                         ::testing::Values(SlicedPlacement{"WholePixels", {8, 8, 60, 44}, 2, 1},
                                           SlicedPlacement{"PhoneScale", {3.4f, 5.7f, 50.6f, 30.3f}, 0.6667f, 1},
                                           SlicedPlacement{"Enlarged", {2.5f, 2.5f, 71.25f, 55.75f}, 2.5f, 1},
                                           SlicedPlacement{"Shrunk", {7.9f, 1.2f, 33.3f, 20.1f}, 0.45f, 1},
                                           SlicedPlacement{"SeeThrough", {6.6f, 4.35f, 60.7f, 40.45f}, 1.37f, 0.5f}),
                         [](const ::testing::TestParamInfo<SlicedPlacement>& info) { return std::string(info.param.name); });

// Where the ink of each line lies, read from the picture.
struct Ink {
    // The start values lie beyond any pixel, so the first lit pixel replaces them through min and
    // max. A picture without ink keeps bottom at -1, below top.
    int top = 1 << 30, bottom = -1;
    struct Line {
        int left = 1 << 30, right = -1;
    };
    // From the top of the picture downwards, one entry for each run of rows with ink.
    std::vector<Line> lines;
};

// Goes down the rows and joins neighbouring rows with ink into one line; a row without any ends
// the line. Lines of text whose glyphs touch or overlap vertically would therefore count as one,
// and a lone letter with a gap, such as an i under its dot, as two. Texts checked for an exact
// line count should use capitals without such gaps.
Ink inkOf(const Picture& pic) {
    Ink ink;
    bool inLine = false;
    for (int y = 0; y < pic.h; ++y) {
        Ink::Line row;
        for (int x = 0; x < pic.w; ++x)
            if (pic.lit(x, y)) {
                row.left = std::min(row.left, x);
                row.right = std::max(row.right, x);
            }
        // right still at its start value means that no pixel in this row was lit.
        if (row.right < 0) {
            inLine = false;
            continue;
        }
        ink.top = std::min(ink.top, y);
        ink.bottom = y;
        // The first row of a line is pushed as it is and then merged with itself below, which
        // changes nothing and spares a separate branch.
        if (!inLine) ink.lines.push_back(row);
        inLine = true;
        ink.lines.back().left = std::min(ink.lines.back().left, row.left);
        ink.lines.back().right = std::max(ink.lines.back().right, row.right);
    }
    return ink;
}

// A pixel is placed by its whole coordinates, that is by its top-left corner, when it is held
// against the box.
int litOutside(const Picture& pic, Rect box) {
    int count = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.lit(x, y) && !box.contains({static_cast<float>(x), static_cast<float>(y)})) ++count;
    return count;
}

const char* nameOf(TextAlign align) {
    // Indexed by the enum's value, so the order here must follow the order of TextAlign. An
    // alignment added there needs its name added in the same place, or the read goes past the end.
    const char* const names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return names[static_cast<int>(align)];
}
std::string alignName(const ::testing::TestParamInfo<TextAlign>& info) { return nameOf(info.param); }

}  // namespace

// Printed by name where gtest shows a parameter, not as its bytes.
namespace engine {
// Has to be in namespace engine, where TextAlign is declared, for gtest to find it; that is why
// the unnamed namespace is closed around it and opened again afterwards.
void PrintTo(TextAlign align, std::ostream* os) { *os << nameOf(align); }
}  // namespace engine

namespace {

class TextAlignment : public SdlRender, public ::testing::WithParamInterface<TextAlign> {};

TEST_P(TextAlignment, EveryLineSitsInItsPlaceInsideTheBox) {
    auto r = SdlRenderer::createOffscreen({240, 160});
    ASSERT_TRUE(r);
    const auto font = r->loadFont(kFont);
    ASSERT_TRUE(font);
    const Rect box{20, 20, 200, 120};
    // A narrow line above a wide one shows that each line is aligned by itself. If the text were
    // aligned as one block, the T would sit at the left edge of the W's instead of in the middle
    // or at the right.
    const Picture pic = shoot(*r, [&] { r->drawText(font.get(), "T\nWWWW", 20, box, GetParam(), {1, 1, 1, 1}); });
    EXPECT_EQ(litOutside(pic, box), 0);
    const Ink ink = inkOf(pic);
    ASSERT_EQ(ink.lines.size(), 2u) << "the explicit line break gives two lines";

    const int index = static_cast<int>(GetParam());
    // Relies on the enum running through left, centre and right for upper, middle and lower in
    // turn: MiddleRight is 5, which gives column 2 and row 1.
    const int col = index % 3, row = index / 3;
    const float boxRight = box.x + box.w, boxBottom = box.y + box.h;
    for (const Ink::Line& line : ink.lines) {
        if (col == 0) {
            // Up to 6 pixels are allowed because a glyph's ink may begin a little inside the space
            // it takes up. That the ink does not stick out on the other side was already settled
            // by litOutside above.
            EXPECT_LT(line.left - box.x, 6);
        } else if (col == 1) {
            EXPECT_NEAR((line.left + line.right) / 2.0f, box.x + box.w / 2, 4);
        } else {
            EXPECT_LT(boxRight - line.right, 6);
        }
    }
    if (row == 0) {
        // The slack is larger than at the sides, since a line is taller than its capitals. The
        // same holds at the bottom, where room for descenders stays empty with this text.
        EXPECT_LT(ink.top - box.y, 10);
    } else if (row == 1) {
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0f, box.y + box.h / 2, 6);
    } else {
        EXPECT_LT(boxBottom - ink.bottom, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(All, TextAlignment,
                         ::testing::Values(TextAlign::UpperLeft, TextAlign::UpperCenter, TextAlign::UpperRight,
                                           TextAlign::MiddleLeft, TextAlign::MiddleCenter, TextAlign::MiddleRight,
                                           TextAlign::LowerLeft, TextAlign::LowerCenter, TextAlign::LowerRight),
                         alignName);

TEST_F(SdlRender, LongTextWrapsAtTheBoxWidthInItsColour) {
    auto r = SdlRenderer::createOffscreen({120, 200});
    ASSERT_TRUE(r);
    const auto font = r->loadFont(kFont);
    ASSERT_TRUE(font);
    const Rect box{10, 10, 90, 180};
    const Picture pic = shoot(*r, [&] {
        r->drawText(font.get(), "Linklight draws one stroke through every link", 16, box, TextAlign::UpperLeft, {0, 1, 0, 1});
    });
    EXPECT_EQ(litOutside(pic, box), 0);
    // At 16 in a box 90 wide the sentence cannot fit on two lines. The count is a lower bound so
    // that it does not depend on where exactly the words break.
    EXPECT_GE(inkOf(pic).lines.size(), 3u);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.lit(x, y)) {
                // Smoothed glyph edges are a darker green but must still hold almost no red or
                // blue, so each lit pixel is checked and not only the full ones.
                ASSERT_LT(pic.at(x, y).r, 10);
                ASSERT_LT(pic.at(x, y).b, 10);
            }
}

TEST_F(SdlRender, ATextPastTheLimitIsDrawnCutWithOneLogLine) {
    auto r = SdlRenderer::createOffscreen({200, 200});
    ASSERT_TRUE(r);
    const auto font = r->loadFont(kFont);
    ASSERT_TRUE(font);
    std::string words;
    while (words.size() < 3 * engine::kMaxTextBytes) words += "wrapping words ";
    // The same cut the renderer is expected to make, done by hand, to have bounds to compare with.
    const std::string cut(engine::cutText(words, engine::kMaxTextBytes));
    const Rect box{0, 0, 200, 200};
    // Opened after the font is loaded, so that only lines about the text are captured.
    engine::LogCapture log;
    // Measuring comes first and is what meets the long text first, so the one log line carries the
    // size of words. The two draws after it must stay silent, even the one whose text is different
    // and four bytes longer.
    const Rect whole = r->textBounds(font.get(), words, 12, box, TextAlign::UpperLeft);
    r->drawText(font.get(), words, 12, box, TextAlign::UpperLeft, {1, 1, 1, 1});
    r->drawText(font.get(), words + "more", 12, box, TextAlign::UpperLeft, {1, 1, 1, 1});
    const Rect ofTheCut = r->textBounds(font.get(), cut, 12, box, TextAlign::UpperLeft);
    EXPECT_GT(whole.h, 0);
    // The long text is measured as its cut form is, so layout and drawing agree on the space it
    // needs.
    EXPECT_EQ(whole.h, ofTheCut.h);
    EXPECT_EQ(whole.w, ofTheCut.w);
    // Comparing the whole list checks the wording and also that nothing else was logged.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"render: a text of " + std::to_string(words.size()) +
                                                    " bytes is drawn cut to " + std::to_string(engine::kMaxTextBytes)});
}

TEST_F(SdlRender, TextsNoLongerDrawnAreLetGo) {
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    const auto font = r->loadFont(kFont);
    ASSERT_TRUE(font);
    r->beginFrame({0, 0, 0, 1});
    for (const char* text : {"1", "2", "3", "4", "5"}) r->drawText(font.get(), text, 12, {0, 0, 64, 64}, TextAlign::UpperLeft, {1, 1, 1, 1});
    r->endFrame();
    // All five were used in the frame just ended, so none may have been dropped yet.
    EXPECT_EQ(r->cachedTextCount(), 5u);
    // Only "5" is drawn from here on. After 400 frames the four unused texts must be gone, while
    // the one in use has to survive however old it is.
    for (int frame = 0; frame < 400; ++frame) {
        r->beginFrame({0, 0, 0, 1});
        r->drawText(font.get(), "5", 12, {0, 0, 64, 64}, TextAlign::UpperLeft, {1, 1, 1, 1});
        r->endFrame();
    }
    EXPECT_EQ(r->cachedTextCount(), 1u);
}

// Drawing in software keeps each picture at the size and turn it is drawn at; a stroke followed across the board
// asks for a new turn every frame, and those must not pile up.
TEST_F(SdlRender, PicturesFittedForAMovingStrokeAreLetGo) {
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    // The angle equals the frame number, so 120 different turns from 0 to 119 degrees pass by
    // without any repeating.
    for (int frame = 0; frame < 120; ++frame) {
        r->beginFrame({0, 0, 0, 1});
        r->drawQuad(nullptr, quadAt({8, 30, 40, 4}, {0, 2}, static_cast<float>(frame)), {1, 1, 1, 1});
        r->endFrame();
    }
    EXPECT_GT(r->fittedPictureCount(), 10u) << "the turns just drawn are kept";
    // Now one turn only is asked for. It was also among the earlier ones, but the count below
    // still has to come down to a single entry.
    for (int frame = 0; frame < 100; ++frame) {
        r->beginFrame({0, 0, 0, 1});
        r->drawQuad(nullptr, quadAt({8, 30, 40, 4}, {0, 2}, 45), {1, 1, 1, 1});
        r->endFrame();
    }
    EXPECT_EQ(r->fittedPictureCount(), 1u);
}

// A turned picture is turned as it is copied the first time it is drawn at a size and turn, and fitted once
// it is drawn so again: both give the same pixels, for the game's own turned pieces at many turns and tints.
TEST_F(SdlRender, ATurnedPictureDrawnOnTheFlyMatchesItsFittedCopy) {
    const char* const pieces[] = {"band", "line", "node"};
    for (int i = 0; i < 24; ++i) {
        // A new renderer for each step has nothing kept from the steps before, so the first shot
        // below really is the first drawing at that size and turn.
        auto r = SdlRenderer::createOffscreen({300, 300});
        ASSERT_TRUE(r);
        const auto piece = r->loadTexture(std::string(LINKLIGHT_RESOURCE_DIR) + "/graphic/sprites/" + pieces[i % 3] + ".png");
        ASSERT_TRUE(piece);
        // band and line stay 8 high while their length grows with i, and node stays square: for i
        // = 1 the size is 45 by 8, for i = 2 it is 50 by 50. Rounding keeps the sizes whole.
        const float w = std::round(40.0f + static_cast<float>(i) * 5.1f), h = i % 3 == 2 ? w : 8;
        // Each fourth step uses an exact quarter turn (0 at i = 0, 90 at i = 4, 180 at i = 8, up
        // to 450 at i = 20), where edges fall along pixel rows; the others step through uneven
        // angles from -80 upwards.
        const Quad q = quadAt({std::floor(100.0f + static_cast<float>(i) * 1.3f), 150, w, h},
                              i % 3 == 2 ? engine::Vec2{w / 2, h / 2} : engine::Vec2{0, 4.22f},
                              i % 4 == 0 ? 90.0f * static_cast<float>(i / 4) : -80.0f + static_cast<float>(i) * 9.7f);
        const Color tint = i % 2 ? Color{0.92f, 0.98f, 1.0f, 0.95f} : Color{0.4f, 0.6f, 0.8f, 1};
        // The two calls are the same on purpose, and their order is the test: only the second can
        // use a fitted copy.
        const Picture onTheFly = shoot(*r, [&] { r->drawQuad(piece.get(), q, tint); });
        const Picture fitted = shoot(*r, [&] { r->drawQuad(piece.get(), q, tint); });
        EXPECT_TRUE(onTheFly.argb == fitted.argb) << pieces[i % 3] << " turned " << q.angle;
    }
}

// A straight picture stretched to its drawn size is fitted with one stretch: its pixels are the ones SDL's own
// turned copy gives at no turn (the way it was once fitted), copied over a backdrop so that its see-through parts
// show too. The game's first screens' pictures and a soft-edged fixture, shrunk, grown and tinted.
TEST_F(SdlRender, AStretchedPictureMatchesSdlsOwnCopyAtNoTurn) {
    writePng(dir / "soft.png", 37, 23, [](int x, int y) {
        return static_cast<Uint32>(7 * x + 3 * y) << 24 | static_cast<Uint32>(255 - 6 * x) << 16 | static_cast<Uint32>(11 * y) << 8 | 0x40u;
    });
    struct Case {
        std::string picture;
        Rect at;
        Color tint;
    };
    const std::string sprites = std::string(LINKLIGHT_RESOURCE_DIR) + "/graphic/sprites/";
    // Positions and sizes are whole numbers, because the SDL side below casts them to int. The
    // second case starts at y = -2, so it also covers a picture cut by the top edge.
    const Case cases[] = {
        {sprites + "bg.png", {0, 0, 630, 1120}, {1, 1, 1, 1}},
        {sprites + "bg.png", {3, -2, 487, 865}, {1, 1, 1, 1}},
        {sprites + "title_en.png", {52, 160, 525, 175}, {1, 1, 1, 1}},
        {sprites + "title_en.png", {10, 300, 601, 201}, {0.9f, 0.8f, 1, 0.6f}},
        {sprites + "button.png", {20, 40, 263, 61}, {0.3f, 0.7f, 0.9f, 1}},
        {sprites + "panel.png", {100, 500, 411, 333}, {1, 1, 1, 0.85f}},
        {(dir / "soft.png").string(), {200, 20, 101, 67}, {1, 1, 1, 1}},
        {(dir / "soft.png").string(), {400, 30, 19, 9}, {0.5f, 1, 0.25f, 0.7f}},
    };
    constexpr int kW = 640, kH = 1130;
    for (const Case& c : cases) {
        auto r = SdlRenderer::createOffscreen({kW, kH});
        ASSERT_TRUE(r);
        const auto picture = r->loadTexture(c.picture);
        ASSERT_TRUE(picture) << c.picture;
        // In steps of 255 this is 51, 127.5 and 89.25, rounded to the 51, 128 and 89 that the SDL
        // side clears with. The two must be changed together.
        const Color backdrop{0.2f, 0.5f, 0.35f, 1};
        const Picture drawn = shoot(*r, [&] {
            r->drawQuad(nullptr, quadAt({0, 0, kW, kH}), backdrop);
            r->drawQuad(picture.get(), quadAt(c.at), c.tint);
        });

        // The same with SDL alone: fitted by its turned copy at no turn onto a see-through picture, then blended.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
        std::string error, note;
        SDL_Surface* pixels = platform::loadPicture(c.picture, &error, &note);
        ASSERT_TRUE(pixels) << error;
        SDL_Texture* source = SDL_CreateTextureFromSurface(sdl, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        // With blending off the copy writes the source's colour and alpha as they are. Blending
        // here would mix the see-through parts with the cleared target, and they would be blended
        // a second time on the frame.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        const int w = static_cast<int>(c.at.w), h = static_cast<int>(c.at.h);
        // It needs target access, since the source is drawn into it before it is itself drawn.
        SDL_Texture* fitted = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetRenderTarget(sdl, fitted);
        // Cleared to fully see-through, as a new target texture has undefined content.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        const SDL_FRect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
        const SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(sdl, source, nullptr, &whole, 0, &centre, SDL_FLIP_NONE);
        // Null brings drawing back from the fitted texture to the frame surface; the backdrop and
        // the final copy must go there.
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 51, 128, 89, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(fitted, SDL_BLENDMODE_BLEND);
        // Rounds to the nearest step, so an alpha of 0.6 becomes 153. Cutting off the fraction
        // would put some channels one step away, which an exact comparison notices.
        const auto step = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        SDL_SetTextureColorMod(fitted, step(c.tint.r), step(c.tint.g), step(c.tint.b));
        SDL_SetTextureAlphaMod(fitted, step(c.tint.a));
        const SDL_Rect at{static_cast<int>(c.at.x), static_cast<int>(c.at.y), w, h};
        SDL_RenderCopy(sdl, fitted, nullptr, &at);
        // SDL may still hold the draw commands in a batch, so they are flushed before the
        // surface's pixels are read directly.
        SDL_RenderFlush(sdl);
        std::vector<Uint32> want;
        for (int y = 0; y < kH; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
            // The alpha is set to opaque so that only colours are compared with the pixels read
            // back from the shot.
            for (int x = 0; x < kW; ++x) want.push_back(0xFF000000u | row[x]);
        }
        // Textures go before the renderer that made them, and the surface goes last because the
        // software renderer draws into it.
        SDL_DestroyTexture(fitted);
        SDL_DestroyTexture(source);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(frame);
        // Must stop the test on a mismatch, as the loop below indexes both vectors by the size of
        // want.
        ASSERT_EQ(drawn.argb.size(), want.size());
        std::size_t differ = 0;
        // Counting tells a failure of a few edge pixels from one of the whole picture, which a
        // plain comparison would not.
        for (std::size_t i = 0; i < want.size(); ++i) differ += drawn.argb[i] != want[i];
        EXPECT_EQ(differ, 0u) << c.picture << " at " << c.at.w << "x" << c.at.h;
    }
}

// A turned picture is turned by the renderer's own sums rather than SDL's: the game's turned pieces at many
// sizes, turns, pivots and tints, copied whole and cut by an area, give the pixels SDL's software renderer
// gives when it turns them itself.
TEST_F(SdlRender, ATurnedPictureGivesThePixelsOfSdlsOwnTurn) {
    constexpr int kSide = 300;
    const char* const pieces[] = {"band", "line", "node"};
    for (int i = 0; i < 30; ++i) {
        const std::string file = std::string(LINKLIGHT_RESOURCE_DIR) + "/graphic/sprites/" + pieces[i % 3] + ".png";
        // The same scheme as for the fitted copies but with other numbers, so further sizes are
        // covered: 37 by 8 at i = 1, a 43 by 43 node at i = 2.
        const float w = std::round(30.0f + static_cast<float>(i) * 6.7f), h = i % 3 == 2 ? w : 8;
        const float x = std::floor(90.0f + static_cast<float>(i) * 1.7f), y = 140;
        const engine::Vec2 pivot = i % 3 == 2 ? engine::Vec2{w / 2, h / 2} : engine::Vec2{0, 4.22f};
        // Each fifth step gives a multiple of 45 less 100 degrees (-100 at i = 0, -55 at i = 5,
        // 125 at i = 25). The others run from -158.7 at i = 1 to 157.7 at i = 29, so turns in both
        // directions are met.
        const float angle = i % 5 == 0 ? 45.0f * static_cast<float>(i / 5) - 100.0f : -170.0f + static_cast<float>(i) * 11.3f;
        const Color tint = i % 2 ? Color{0.92f, 0.98f, 1.0f, 0.95f} : Color{0.4f, 0.6f, 0.8f, 1};
        const auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };

        // SDL's own, straight from its software renderer.
        SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(own);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(own);
        SDL_Surface* decoded = IMG_Load(file.c_str());
        ASSERT_TRUE(sdl && decoded) << SDL_GetError();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, decoded);
        ASSERT_TRUE(texture) << SDL_GetError();
        // Unlike the test above there is no fitted copy in between: the turn, the tint and the
        // blend all happen in the one copy to the frame.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
        SDL_SetTextureAlphaMod(texture, channel(tint.a));
        // Opaque black, as shoot clears its frame, since see-through pixels take on some of what
        // lies beneath.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const SDL_FRect at{x, y, w, h};
        const SDL_FPoint about{pivot.x, pivot.y};
        SDL_RenderCopyExF(sdl, texture, nullptr, &at, angle, &about, SDL_FLIP_NONE);
        // Needed before own's pixels are read, as SDL may still be holding the copy back.
        SDL_RenderFlush(sdl);
        std::vector<Uint32> want;
        for (int row = 0; row < kSide; ++row) {
            const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(own->pixels) + row * own->pitch);
            // The frame's alpha is not under test, so it is set to opaque, as in the picture read
            // back.
            for (int col = 0; col < kSide; ++col) want.push_back(line[col] | 0xFF000000u);
        }
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(decoded);
        // Before own is freed, since this renderer draws into that surface.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(own);

        auto r = SdlRenderer::createOffscreen({kSide, kSide});
        ASSERT_TRUE(r);
        const auto piece = r->loadTexture(file);
        ASSERT_TRUE(piece);
        const Quad q = quadAt({x, y, w, h}, pivot, angle);
        const Picture whole = shoot(*r, [&] { r->drawQuad(piece.get(), q, tint); });
        EXPECT_TRUE(whole.argb == want) << pieces[i % 3] << " " << w << "x" << h << " turned " << angle;
        // Cut to an area through its middle, then the rest: the turned copy kept from the first is used again.
        const Picture inParts = shoot(*r, [&] {
            // The two areas share the edge x + w / 3, which is often between pixels: at i = 1 it
            // is 91 + 37 / 3, about 103.3. Both must put it on the same column. A column drawn
            // twice would be too bright where the piece is see-through, and one left out would
            // stay black.
            r->setClip(Rect{0, 0, x + w / 3, static_cast<float>(kSide)});
            r->drawQuad(piece.get(), q, tint);
            r->setClip(Rect{x + w / 3, 0, static_cast<float>(kSide), static_cast<float>(kSide)});
            r->drawQuad(piece.get(), q, tint);
            r->setClip(std::nullopt);
        });
        EXPECT_TRUE(inParts.argb == want) << pieces[i % 3] << " " << w << "x" << h << " turned " << angle << ", in parts";
    }
}

TEST_F(SdlRender, MissingFilesGiveNoneAndALogLine) {
    auto r = SdlRenderer::createOffscreen({32, 32});
    ASSERT_TRUE(r);
    engine::LogCapture log;
    const std::string missing = (dir / "nowhere.png").string();
    EXPECT_EQ(r->loadTexture(missing), nullptr);
    // The reason after the colon comes from the system or the library and may vary, so only the
    // part before it is checked.
    EXPECT_TRUE(log.containsPart("render: cannot load texture " + missing + ": "));
    const std::string missingFont = (dir / "nowhere.ttf").string();
    EXPECT_EQ(r->loadFont(missingFont), nullptr);
    EXPECT_TRUE(log.containsPart("render: cannot open font " + missingFont));
    // One line for each failure and no more.
    EXPECT_EQ(log.lines().size(), 2u);

    // A caller may go on with the null font it was given: drawing with it does nothing, and no lit
    // pixel may appear.
    const Picture pic = shoot(*r, [&] { r->drawText(nullptr, "no font", 12, {0, 0, 32, 32}, TextAlign::UpperLeft, {1, 1, 1, 1}); });
    EXPECT_EQ(litOutside(pic, {}), 0);

    // The parent folder does not exist, so the file cannot be created. The failure is returned and
    // logged, and the renderer must not create the folder itself.
    const std::string unwritable = (dir / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(r->savePng(unwritable));
    EXPECT_TRUE(log.containsPart("shot: cannot write " + unwritable + ": "));
}

TEST_F(SdlRender, APictureIsDecodedWhenFirstDrawnAndADamagedOneIsLoggedOnce) {
    auto r = SdlRenderer::createOffscreen({32, 32});
    ASSERT_TRUE(r);
    writePng(dir / "red.png", 8, 4, [](int, int) { return 0xFFFF0000u; });
    // The header of a good picture, then noise where its pixels should be.
    std::string damaged;
    {
        std::ifstream in(dir / "red.png", std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so 40
    // bytes keep the size readable and break off inside the next chunk.
    damaged.resize(40);
    damaged += std::string(64, '\x5a');
    std::ofstream(dir / "damaged.png", std::ios::binary) << damaged;

    engine::LogCapture log;
    const auto red = r->loadTexture((dir / "red.png").string());
    const auto bad = r->loadTexture((dir / "damaged.png").string());
    ASSERT_TRUE(red);
    ASSERT_TRUE(bad) << "its header reads, so it loads; the damage shows when it is drawn";
    EXPECT_EQ(bad->width, 8);
    EXPECT_EQ(bad->height, 4);
    // The damaged file has not been decoded yet, so nothing may have been reported.
    EXPECT_TRUE(log.lines().empty());
    // Two frames, because the failed decode has to be remembered: trying again in the second would
    // add another log line.
    for (int frame = 0; frame < 2; ++frame) {
        const Picture pic = shoot(*r, [&] {
            r->drawQuad(red.get(), quadAt({0, 0, 16, 32}), {1, 1, 1, 1});
            r->drawQuad(bad.get(), quadAt({16, 0, 16, 32}), {1, 1, 1, 1});
        });
        expectColour(pic, 8, 16, {255, 0, 0});
        // A picture that cannot be decoded draws nothing, and the good one beside it is not
        // affected.
        expectColour(pic, 24, 16, {0, 0, 0});
    }
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // decoder's reason open.
    EXPECT_EQ(log.lines()[0].rfind("render: cannot load texture " + (dir / "damaged.png").string() + ": ", 0), 0u) << log.lines()[0];
}

TEST_F(SdlRender, AWindowShotHoldsTheFrameDrawn) {
    // The dummy driver gives a window without a display. It has to be set before createWindow, as
    // SDL picks its driver when video is started, and it stays set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto r = SdlRenderer::createWindow({90, 160});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outputSize(), (platform::PixelSize{90, 160}));
    const Picture pic = shoot(*r, [&] { r->drawQuad(nullptr, quadAt({0, 0, 45, 160}), {1, 0, 0, 1}); });
    ASSERT_EQ(pic.w, 90);
    expectColour(pic, 20, 80, {255, 0, 0});
    expectColour(pic, 70, 80, {0, 0, 0});
}

// In a window an opaque picture stretched for plain copies is kept in the window's own pixel format; drawn
// tinted or faded it must still blend as an ARGB picture does: the window shows what an offscreen frame shows,
// plain, then tinted and faded, then plain again.
TEST_F(SdlRender, AnOpaquePictureInAWindowGivesThePixelsOfAnOffscreenFrameHoweverTinted) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The largest values are 4 * 63 = 252 for red and 5 * 47 = 235 for green, so each stays within
    // its byte and the alpha remains 0xFF throughout.
    writePng(dir / "ramp.png", 64, 48, [](int x, int y) { return 0xFF000000u | static_cast<Uint32>(4 * x) << 16 | (5 * y) << 8 | 0x37u; });
    auto window = SdlRenderer::createWindow({90, 160});
    auto offscreen = SdlRenderer::createOffscreen({90, 160});
    ASSERT_TRUE(window && offscreen);
    // The comparison is about software drawing, so the test stops if the window is drawn in
    // another way.
    ASSERT_TRUE(window->keepsFrame()) << "drawn in software";
    const auto inWindow = window->loadTexture((dir / "ramp.png").string());
    const auto offscreenRamp = offscreen->loadTexture((dir / "ramp.png").string());
    ASSERT_TRUE(inWindow && offscreenRamp);
    const Quad q = quadAt({5, 20, 83, 121});
    // The order matters: the first plain draw lets the window keep its own copy, the next two must
    // not blend wrongly because of it, and the last shows that plain drawing still works after
    // them. Reordering or dropping an entry loses one of these steps.
    for (const Color tint : {Color{1, 1, 1, 1}, Color{0.5f, 0.7f, 0.9f, 0.6f}, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 1}}) {
        const Picture shown = shoot(*window, [&] { window->drawQuad(inWindow.get(), q, tint); });
        const Picture want = shoot(*offscreen, [&] { offscreen->drawQuad(offscreenRamp.get(), q, tint); });
        EXPECT_TRUE(shown.argb == want.argb) << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a;
    }
}

// Pictures decoded before the window's renderer was made: one it loads draws as it would have, and one it never
// loads is let go with the frames (the sanitizers' build would report it kept).
TEST_F(SdlRender, APictureDecodedAheadIsDrawnAndOneNeverLoadedIsLetGo) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    writePng(dir / "red.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
    writePng(dir / "unused.png", 64, 64, [](int, int) { return 0xFF00FF00u; });
    platform::PicturesAhead ahead;
    // Started before the renderer exists and handed over afterwards, so decoding must not depend
    // on a renderer.
    ahead.start((dir / "red.png").string());
    ahead.start((dir / "unused.png").string());
    auto r = SdlRenderer::createWindow({90, 160});
    ASSERT_TRUE(r);
    // Must come before loadTexture, or the renderer would know nothing of the picture already
    // decoded when it is asked for.
    r->takeOver(std::move(ahead));
    const auto red = r->loadTexture((dir / "red.png").string());
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width, 8);
    // Enough frames for the picture that was never loaded to be let go, while the loaded one is
    // checked in each of them.
    for (int frame = 0; frame < 61; ++frame) {
        const Picture pic = shoot(*r, [&] { r->drawQuad(red.get(), quadAt({0, 0, 45, 160}), {1, 1, 1, 1}); });
        ASSERT_EQ(pic.w, 90);
        expectColour(pic, 20, 80, {255, 0, 0});
        expectColour(pic, 70, 80, {0, 0, 0});
    }
}

// The game keeps its window as large as its texts need to be read, where the screen has room.
TEST_F(SdlRender, AWindowKeptAtLeastALeastSizeGrowsToIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto r = SdlRenderer::createWindow({90, 160});
    ASSERT_TRUE(r);
    r->keepAtLeast({180, 320});
    EXPECT_EQ(r->outputSize(), (platform::PixelSize{180, 320}));
    // Smaller than the window in both directions: the size stays, but the bound is replaced, as
    // the window's minimum below shows.
    r->keepAtLeast({100, 100});
    EXPECT_EQ(r->outputSize(), (platform::PixelSize{180, 320})) << "a window larger already stays as it is";
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(r->window(), &w, &h);
    EXPECT_EQ(w, 100) << "the player may shrink it to the bound and no further";
    EXPECT_EQ(h, 100);
}

TEST_F(SdlRender, ACutKeepsQuadsAndTextInsideIt) {
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    const auto font = r->loadFont(kFont);
    ASSERT_TRUE(font);
    const Picture pic = shoot(*r, [&] {
        // Cuts drawing to x 16 to 48 over the full height, until the clip is taken off again.
        r->setClip(Rect{16, 0, 32, 64});
        r->drawQuad(nullptr, quadAt({0, 0, 64, 20}), {1, 0, 0, 1});
        // Half a turn about its own centre (32, 25) leaves the quad covering the same area, so the
        // expected pixels are as simple as for a straight one.
        r->drawQuad(nullptr, quadAt({0, 20, 64, 10}, {32, 5}, 180), {0, 1, 0, 1});  // turned: the textured path
        r->drawText(font.get(), "WWWWWWWW", 20, {0, 34, 64, 30}, TextAlign::UpperLeft, {1, 1, 1, 1});
        r->setClip(std::nullopt);
        r->drawQuad(nullptr, quadAt({0, 60, 64, 4}), {0, 0, 1, 1});
    });
    // The box ends at 16 + 31 = 47, the last column inside the cut, and at row 59, the last above
    // the blue strip. The strip covers rows 60 to 63 over 64 columns and so accounts for all 256
    // pixels counted.
    EXPECT_EQ(litOutside(pic, {16, 0, 31, 59}), 64 * 4) << "only the uncut blue strip lies outside the cut";
    expectColour(pic, 32, 10, {255, 0, 0});
    expectColour(pic, 32, 25, {0, 255, 0});
    expectColour(pic, 4, 62, {0, 0, 255});
    // This box holds both coloured quads, which end above row 30, so any count beyond the strip's
    // 256 pixels has to come from the text.
    EXPECT_GT(litOutside(pic, {0, 0, 64, 33}), 64 * 4) << "the text is drawn inside the cut";
}

using engine::GameObject;

// An engine drawing through an offscreen renderer of the given size.
struct DrawnEngine {
    // Declared before h because h is given a raw pointer to it: members are destroyed in reverse
    // order, so the engine goes while its renderer is still alive.
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Headless> h;
    explicit DrawnEngine(platform::PixelSize size) : renderer(SdlRenderer::createOffscreen(size)) {
        h = std::make_unique<Headless>(renderer.get());
        // The engine lays out its view by this size, so it is set to that of the renderer's
        // picture.
        h->e().setScreenSize(size.w, size.h);
        GameObject& cam = h->e().create("gameCam");
        cam.setLocalPosition({0, 0, -10});
        auto& camera = cam.addComponent<engine::Camera>();
        // Half the height of the view in world units. With 128 pixels of height a world unit is
        // 128 / 12.8 = 10 pixels, the number the expected positions in these tests rest on.
        camera.orthographicSize = 6.4f;
        camera.background = {0, 0, 1, 1};
    }
    engine::Engine& e() { return h->e(); }
    // Looks for the canvas before making one, so that the images and labels of a test share a
    // single canvas whatever the order of calls.
    GameObject& canvas() {
        if (GameObject* c = e().find("Canvas")) return *c;
        GameObject& c = e().create("Canvas");
        c.addComponent<engine::Canvas>();
        return c;
    }
    // The position is counted from the middle of the canvas with y upwards: in the 216 by 128
    // view, where a canvas pixel is 0.1 screen pixels, y = -300 lands 30 pixels below the middle,
    // at row 94.
    GameObject& image(const std::string& name, engine::Vec2 at, engine::Vec2 size, Color color) {
        GameObject& o = e().create(name, &canvas());
        o.setLocalPosition({at.x, at.y, 0});
        auto& img = o.addComponent<engine::Image>();
        img.size = size;
        img.color = color;
        return o;
    }
};

TEST_F(SdlRender, TheEngineCutsItsFrameToTheViewAndTheBarsShowTheBackground) {
    // 216 x 128: the view is screen x 72..144, 0.1 screen pixels a canvas pixel, 10 a world unit.
    DrawnEngine d({216, 128});
    ASSERT_TRUE(d.renderer);
    GameObject& band = d.e().create("band");
    band.setLocalPosition({0, 3, 0});
    auto& sprite = band.addComponent<engine::SpriteRenderer>();
    sprite.size = {40, 2};  // screen y 24..44, far wider than the window
    sprite.color = {0, 1, 0, 1};
    d.image("mask", {0, -300}, {4000, 100}, {1, 0, 0, 1});  // screen y 89..99, wider than the window
    d.image("levelNextPage", {720, 0}, {200, 200}, {1, 1, 1, 1});  // in the right bar
    const fs::path shot = dir / "view.png";
    ASSERT_TRUE(d.e().screenshot(shot.string()));
    const Picture pic = readPng(shot);
    ASSERT_EQ(pic.w, 216);
    // One column in each bar. Rows 34 and 94 would be green and red if the band and the mask were
    // not cut, and (180, 64) lies where levelNextPage would be drawn, at 108 + 72.
    for (int x : {20, 180}) {
        expectColour(pic, x, 34, {0, 0, 255});
        expectColour(pic, x, 94, {0, 0, 255});
        expectColour(pic, x, 64, {0, 0, 255});
    }
    // Within the view the same rows do show the band and the mask, so the blue in the bars is not
    // due to their not being drawn at all.
    expectColour(pic, 108, 34, {0, 255, 0});
    expectColour(pic, 108, 94, {255, 0, 0});
    expectColour(pic, 108, 64, {0, 0, 255});
}

// Whatever number reaches the renderer (damaged data, a runaway tween), drawing goes on: no float becomes an
// integer it cannot be (the sanitizer build stops at one), no picture is made the size of a far-off number,
// and the next frame is drawn as ever.
const char* const kAnyFloatNames[] = {"NaN", "Infinite", "NegativeInfinite", "FloatMax", "MinusTen30", "PastAnInt", "AMillion"};

class AnyFloat : public SdlRender, public ::testing::WithParamInterface<float> {};

TEST_P(AnyFloat, NeitherStopsNorSpoilsTheDrawing) {
    const float v = GetParam();
    auto r = SdlRenderer::createOffscreen({64, 64});
    ASSERT_TRUE(r);
    writePng(dir / "white.png", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    const auto white = r->loadTexture((dir / "white.png").string());
    const auto font = r->loadFont(kFont);
    ASSERT_TRUE(white && font);
    auto drawAll = [&] {
        // Puts the value into each field of the rectangle by itself and then into all four. The
        // last one pairs a far-off start with the opposite size, so that even x + w is a sum that
        // may cancel or turn into NaN.
        for (const Rect dst : {Rect{v, 8, 16, 16}, Rect{8, v, 16, 16}, Rect{8, 8, v, 16}, Rect{8, 8, 16, v}, Rect{v, v, v, v},
                               Rect{-v, 0, v, 16}}) {
            // Straight, turned and turned by the value itself, because straight and turned
            // pictures are drawn in different ways. The pivot's x holds the value as well.
            for (const float angle : {0.0f, 30.0f, v}) {
                Quad q = quadAt(dst, {v, 4}, angle);
                r->drawQuad(white.get(), q, {1, 1, 1, 1});
                r->drawQuad(nullptr, q, {1, 0, 0, 1});
                // The same quad once more as a nine-slice, whose border width is then 2 times the
                // value.
                q.border = 2;
                q.borderScale = v;
                r->drawQuad(white.get(), q, {1, 1, 1, 1});
            }
            r->drawText(font.get(), "Level 1", 20, dst, TextAlign::MiddleCenter, {1, 1, 1, 1});
            // Here the box is ordinary and the font size is the odd value.
            r->drawText(font.get(), "Level 1", v, {0, 0, 64, 64}, TextAlign::MiddleCenter, {1, 1, 1, 1});
            // Set at the end of the round, so the next rectangle is drawn under a cut made from
            // this one.
            r->setClip(dst);
        }
        r->setClip(std::nullopt);
    };
    shoot(*r, drawAll);
    r->beginFrame({0, 0, 0, 1});
    // The same drawing inside an area that is itself made from the value. This frame's pixels are
    // not looked at; it only has to come to its end.
    r->beginArea({0, 0, 0, 1}, {v, 0, v, v});
    drawAll();
    r->endFrame();
    // An ordinary frame on the same renderer, to show that no cut, area or kept picture from the
    // frames before spoils it.
    const Picture pic = shoot(*r, [&] { r->drawQuad(white.get(), quadAt({16, 16, 32, 32}), {0, 1, 0, 1}); });
    expectColour(pic, 32, 32, {0, 255, 0});
    expectColour(pic, 4, 4, {0, 0, 0});
}

// The names are looked up by the parameter's index, so the values must stay in the order of
// kAnyFloatNames. Names made from the numbers would not do, as gtest allows no signs or points in
// them.
INSTANTIATE_TEST_SUITE_P(Values, AnyFloat,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
                                           -1e30f, 3e9f, 1e6f),
                         [](const ::testing::TestParamInfo<float>& info) { return std::string(kAnyFloatNames[info.index]); });

struct Change {
    const char* name;
    // Finds its objects by the names the test gives them (board, lb_level, node_1) and uses the
    // result unchecked, so renaming one there means renaming it here.
    std::function<void(DrawnEngine&)> apply;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FrameChanges : public SdlRender, public ::testing::WithParamInterface<Change> {};

TEST_P(FrameChanges, AStillFrameIsNotDrawnAgainButAnyVisibleChangeIs) {
    DrawnEngine d({72, 128});
    ASSERT_TRUE(d.renderer);
    d.image("board", {0, 0}, {400, 400}, {1, 1, 1, 1});
    GameObject& label = d.e().create("lb_level", &d.canvas());
    label.addComponent<engine::Text>().text = "Level 1";
    GameObject& node = d.e().create("node_1");
    node.addComponent<engine::SpriteRenderer>().color = {1, 1, 0, 1};
    // render returns whether it drew. The first frame has nothing to be compared with and so is
    // drawn.
    EXPECT_TRUE(d.e().render());
    // Lets the engine run on without a change to the scene, since running alone must not cause a
    // new drawing.
    d.h->frames(3);
    EXPECT_FALSE(d.e().render()) << "nothing changed";
    GetParam().apply(d);
    // Gives changes that come about over time, such as the fade, a chance to show before the frame
    // is asked for.
    d.h->frames(2);
    EXPECT_TRUE(d.e().render());
    // No engine frame runs in between, so the fade has not moved on either and the picture is the
    // same.
    EXPECT_FALSE(d.e().render()) << "the change is on screen now";
    EXPECT_TRUE(d.e().render(true)) << "a forced frame is drawn anyway";
}

TEST_F(SdlRender, APictureMovedOrTintedByLessThanItsRenderingShowsIsNotDrawnAgain) {
    DrawnEngine d({72, 128});  // 10 pixels a world unit
    ASSERT_TRUE(d.renderer);
    GameObject& node = d.e().create("node_1");
    auto& sprite = node.addComponent<engine::SpriteRenderer>();
    // A real picture is needed: a solid quad is not settled to whole pixels, so the small move
    // below would count as a change.
    sprite.sprite = d.e().resources().sprite("graphic/sprites/node");
    ASSERT_TRUE(sprite.sprite);
    sprite.color = {1, 0.5f, 0.2f, 0.5f};
    EXPECT_TRUE(d.e().render());
    // At 10 pixels a world unit this is 0.2 pixels to the right and 0.1 down.
    node.setLocalPosition({0.02f, -0.01f, 0});
    // About an eighth of a 1/255 step: 0.5 is 127.5 steps and becomes about 127.6, which rounds to
    // the same 128.
    sprite.color.a += 0.0005f;
    EXPECT_FALSE(d.e().render()) << "a fifth of a pixel and a fraction of a tint step show nothing new";
    // 0.1 units are exactly one pixel, the smallest move that must be seen.
    node.setLocalPosition({0.1f, 0, 0});
    EXPECT_TRUE(d.e().render()) << "a whole pixel does";
}

INSTANTIATE_TEST_SUITE_P(
    All, FrameChanges,
    ::testing::Values(
        Change{"Moved", [](DrawnEngine& d) { d.e().find("node_1")->setLocalPosition({1, 0, 0}); }},
        Change{"Turned", [](DrawnEngine& d) { d.e().find("node_1")->setLocalRotation(30); }},
        Change{"Tinted", [](DrawnEngine& d) { d.e().find("node_1")->getComponent<engine::SpriteRenderer>()->color.a = 0.5f; }},
        Change{"Hidden", [](DrawnEngine& d) { d.e().find("board")->setActive(false); }},
        Change{"Shown", [](DrawnEngine& d) { d.image("PanelWin", {0, 300}, {100, 100}, {1, 0, 0, 1}); }},
        Change{"Retexted", [](DrawnEngine& d) { d.e().find("lb_level")->getComponent<engine::Text>()->text = "Level 2"; }},
        Change{"Resized", [](DrawnEngine& d) { d.e().setScreenSize(64, 128); }},
        Change{"Faded", [](DrawnEngine& d) {
            // The fade belongs to the image's own object and writes the colour from its update
            // callback, so this case covers a change made by the engine while it runs and not by
            // the test directly.
            auto* img = d.e().find("board")->getComponent<engine::Image>();
            d.e().tweens().value(img->gameObject(), 1, 0, 0.5f).onUpdate([img](float v) { img->color.a = v; });
        }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
