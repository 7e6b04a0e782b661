// The pictures' caches: packed and unpacked to the very bytes, refused when made from another PNG or damaged,
// and, for every shipped sprite, the same pixels SDL2_image decodes from its PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/PictureCache.h"
#include "platform/PictureFile.h"

namespace fs = std::filesystem;
using engine::CachedPictureHead;

namespace {

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first 24 bytes of a PNG of w x h, all the cache reads of it besides its hash.
std::string pngHead(int w, int h) {
    std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) head.push_back(static_cast<char>((v >> shift) & 0xFF));
    return head;
}

struct Pixels {
    int w = 0, h = 0, pitch = 0;
    std::vector<unsigned char> bytes;
};

// Whole rows of w x 4 bytes, `pitch` apart, from `make(x, y, byte)`.
template <class Make>
Pixels pixelsOf(int w, int h, int pitch, Make make) {
    Pixels p{w, h, pitch, std::vector<unsigned char>(static_cast<std::size_t>(pitch) * h, 0xAB)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) p.bytes[static_cast<std::size_t>(y * pitch + x * 4 + c)] = make(x, y, c);
    return p;
}

struct PictureCase {
    const char* name;
    Pixels pixels;
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

Pixels noise(int w, int h, bool seeThrough) {
    std::mt19937 random(7);
    return pixelsOf(w, h, w * 4, [&](int, int, int c) {
        return static_cast<unsigned char>(c == 3 && !seeThrough ? 255 : random() % 256);
    });
}

std::vector<PictureCase> pictureCases() {
    return {
        {"OnePixel", pixelsOf(1, 1, 4, [](int, int, int c) { return static_cast<unsigned char>(c * 60); })},
        // Longer than one run can say, and starting on the colour a run begins from.
        {"OneColour", pixelsOf(40, 9, 160, [](int, int, int c) { return static_cast<unsigned char>(c == 3 ? 255 : 0); })},
        {"Gradient", pixelsOf(64, 16, 256, [](int x, int y, int c) {
             return static_cast<unsigned char>(c == 3 ? 255 : c == 0 ? x * 3 : c == 1 ? y * 9 + x : 200 - x);
         })},
        {"Noise", noise(23, 11, false)},
        {"NoiseSeeThrough", noise(17, 13, true)},
        // A few colours over and over: the table of recent colours.
        {"Stripes", pixelsOf(30, 7, 120, [](int x, int, int c) { return static_cast<unsigned char>((x % 5) * 50 + c); })},
        // Rows with room after them, as SDL's surfaces may have.
        {"PaddedRows", pixelsOf(5, 4, 28, [](int x, int y, int c) { return static_cast<unsigned char>(x * 40 + y * 7 + c); })},
    };
}

class PictureCacheRoundTrip : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureCacheRoundTrip, UnpacksToTheVeryBytesPacked) {
    const Pixels& in = GetParam().pixels;
    const std::string png = pngHead(in.w, in.h) + "the rest of the file";
    const CachedPictureHead head{in.w, in.h, SDL_PIXELFORMAT_ABGR8888};
    const std::string cache = engine::encodePictureCache(png, head, in.bytes.data(), in.pitch);
    std::string why;
    const auto read = engine::readPictureCacheHead(cache, png, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->width, in.w);
    EXPECT_EQ(read->height, in.h);
    EXPECT_EQ(read->format, static_cast<std::uint32_t>(SDL_PIXELFORMAT_ABGR8888));
    std::vector<unsigned char> out(in.bytes.size(), 0xAB);
    ASSERT_TRUE(engine::unpackPictureCache(cache, *read, out.data(), in.pitch, &why)) << why;
    EXPECT_EQ(out, in.bytes);  // the rows' spare room untouched too
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCacheRoundTrip, ::testing::ValuesIn(pictureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A cache is used only for the PNG it was made from, and damage is told, never read past.
TEST(PictureCache, IsRefusedForAnotherPngAndWhenDamaged) {
    const Pixels in = noise(12, 10, true);
    const std::string png = pngHead(12, 10) + "pixels";
    const CachedPictureHead head{12, 10, SDL_PIXELFORMAT_ABGR8888};
    const std::string cache = engine::encodePictureCache(png, head, in.bytes.data(), in.pitch);
    std::string why;
    for (const std::string& other : {pngHead(12, 10) + "pixelz", pngHead(12, 10) + "pixels and more", std::string()}) {
        why.clear();
        EXPECT_FALSE(engine::readPictureCacheHead(cache, other, &why));
        EXPECT_FALSE(why.empty());
    }
    // The PNG's own header gives another size than the cache was made for.
    const std::string wider = pngHead(13, 10) + "pixels";
    EXPECT_FALSE(engine::readPictureCacheHead(engine::encodePictureCache(wider, head, in.bytes.data(), in.pitch), wider, &why));
    EXPECT_EQ(why, "its size is not the PNG's");

    std::vector<unsigned char> out(in.bytes.size());
    for (std::size_t cut = 0; cut < cache.size(); ++cut) {
        const std::string_view part(cache.data(), cut);
        const auto read = engine::readPictureCacheHead(part, png, &why);
        EXPECT_FALSE(read && engine::unpackPictureCache(part, *read, out.data(), in.pitch, &why)) << "cut at " << cut;
    }
    std::string longer = cache;
    longer.insert(longer.size() - 8, "\x40");
    const auto read = engine::readPictureCacheHead(longer, png, &why);
    ASSERT_TRUE(read);
    EXPECT_FALSE(engine::unpackPictureCache(longer, *read, out.data(), in.pitch, &why));
    EXPECT_EQ(why, "its pixels are damaged");
}

// The renderer's reading: the cache where it matches its PNG, the PNG (and a line saying why) where it does not.
TEST(PictureCache, IsReadInPlaceOfItsPngOnlyWhileItMatches) {
    TestFolder folder("picture-cache");
    const fs::path png = folder.path / "dot.png";
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(drawn);
    SDL_FillRect(drawn, nullptr, SDL_MapRGBA(drawn->format, 10, 200, 30, 128));
    ASSERT_EQ(IMG_SavePNG(drawn, png.c_str()), 0) << IMG_GetError();
    // A cache of other pixels, so that which one was read shows.
    SDL_FillRect(drawn, nullptr, SDL_MapRGBA(drawn->format, 250, 1, 2, 255));
    const std::string cache = engine::encodePictureCache(bytesOf(png), {6, 4, SDL_PIXELFORMAT_ABGR8888},
                                                           static_cast<const unsigned char*>(drawn->pixels), drawn->pitch);
    writeBytes(engine::pictureCacheFile(png.string()), cache);
    EXPECT_EQ(engine::pictureCacheFile(png.string()), (folder.path / "dot.pic").string());

    auto firstPixel = [&](std::string* note) {
        std::string error;
        SDL_Surface* read = platform::loadPicture(png.string(), &error, note);
        EXPECT_TRUE(read) << error;
        if (!read) return Uint32{0};
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(*static_cast<const Uint32*>(read->pixels), read->format, &r, &g, &b, &a);
        SDL_FreeSurface(read);
        return static_cast<Uint32>(r) << 24 | static_cast<Uint32>(g) << 16 | static_cast<Uint32>(b) << 8 | a;
    };
    std::string note;
    EXPECT_EQ(firstPixel(&note), 0xFA0102FFu);
    EXPECT_EQ(note, "");

    SDL_FillRect(drawn, nullptr, SDL_MapRGBA(drawn->format, 10, 200, 31, 128));
    ASSERT_EQ(IMG_SavePNG(drawn, png.c_str()), 0) << IMG_GetError();
    EXPECT_EQ(firstPixel(&note), 0x0AC81F80u);
    EXPECT_EQ(note, "render: the picture cache " + (folder.path / "dot.pic").string() +
                        " is not used (it was made from another version of the PNG); decoding the PNG");
    SDL_FreeSurface(drawn);
}

// What the build keeps beside each sprite is what SDL2_image decodes from it, every pixel, in the format it
// decodes to, or for a large opaque picture (the background) in the renderer's own ARGB order.
TEST(PictureCache, EveryShippedSpriteReadsAsItsPngDecodes) {
    const fs::path sprites = fs::path(LINKLIGHT_RESOURCE_DIR) / "graphic" / "sprites";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(sprites)) {
        if (entry.path().extension() != ".png") continue;
        const std::string png = entry.path().string();
        ASSERT_TRUE(fs::exists(engine::pictureCacheFile(png))) << png << " has no cache beside it";
        std::string error, note;
        SDL_Surface* cached = platform::loadPicture(png, &error, &note);
        SDL_Surface* decoded = IMG_Load(png.c_str());
        ASSERT_TRUE(cached && decoded) << png << ": " << error << IMG_GetError();
        EXPECT_EQ(note, "") << png;
        const bool background = entry.path().stem() == "bg";
        EXPECT_EQ(cached->format->format, background ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : decoded->format->format) << png;
        ASSERT_EQ(cached->w, decoded->w);
        ASSERT_EQ(cached->h, decoded->h);
        if (cached->format->format != decoded->format->format) {
            SDL_Surface* same = SDL_ConvertSurfaceFormat(decoded, cached->format->format, 0);
            ASSERT_TRUE(same) << SDL_GetError();
            SDL_FreeSurface(decoded);
            decoded = same;
        }
        for (int y = 0; y < cached->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(cached->pixels) + y * cached->pitch,
                                  static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch,
                                  static_cast<std::size_t>(cached->w) * 4),
                      0)
                << png << ", row " << y;
        SDL_FreeSurface(cached);
        SDL_FreeSurface(decoded);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no sprites in " << sprites;
}

}  // namespace
