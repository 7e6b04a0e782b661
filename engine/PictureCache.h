#pragma once
// A picture's decoded pixels kept beside its PNG ("name.pic" beside "name.png"), made at build time, so that
// the first screen's pictures are ready in a fraction of a PNG decode. The PNG stays the picture's one
// source: the cache names the PNG it was made from (its size and a hash of its bytes) and is used only while
// that PNG is unchanged. The pixels are packed losslessly in the manner of QOI (runs, a table of recent
// colours, small differences from the last pixel), which reads several times faster than zlib inflates.
// No SDL here: the build's tool and the renderer share it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the cache says of its picture: 4 bytes a pixel, in the byte order its `format` names (the platform's
// number for it, kept as it is).
struct CachedPictureHead {
    int width = 0, height = 0;
    std::uint32_t format = 0;
};

// The cache file of a PNG: its name with ".pic" for ".png".
std::string pictureCacheFile(const std::string& png);

// The cache's bytes for `pixels` (rows of width * 4 bytes, `pitch` apart) made from the PNG whose bytes are `png`.
std::string encodePictureCache(std::string_view png, const CachedPictureHead& head, const unsigned char* pixels,
                               int pitch);

// The head of `cache` when it was made from the PNG whose bytes are `png` and is whole; none otherwise, with
// *why saying what is wrong.
std::optional<CachedPictureHead> readPictureCacheHead(std::string_view cache, std::string_view png, std::string* why);

// Unpacks the pixels of a cache whose head was read into rows `pitch` apart; false (with *why) when the
// packed pixels are damaged, which leaves `pixels` partly written.
bool unpackPictureCache(std::string_view cache, const CachedPictureHead& head, unsigned char* pixels, int pitch,
                        std::string* why);

}  // namespace engine
