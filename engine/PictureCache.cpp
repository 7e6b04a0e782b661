/*
 * Packs a picture's pixels into a cache tied to one PNG, and reads them back. The encoder writes a
 * fixed head, then one code at a time, choosing each from the last pixel and a table of 64 recent
 * colours. The reader rebuilds the same last pixel and table from the codes alone, so any change
 * to how one side starts or updates them must be made on the other too. Call readPictureCacheHead
 * first: unpackPictureCache relies on its length check and on the sizes it returns.
 */
#include "engine/PictureCache.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

// The file: this magic, the PNG's size and hash, width, height and pixel format (little-endian), the packed
// pixels, then kEnd.
constexpr std::string_view kMagic{"LLPIC1\n\0", 8};
// The fields start at bytes 0, 8, 16, 24, 28 and 32, and the pixels at 36; the head's reader uses
// these offsets as plain numbers.
constexpr std::size_t kHeadBytes = 8 + 8 + 8 + 4 + 4 + 4;
constexpr std::array<unsigned char, 8> kEnd{0, 0, 0, 0, 0, 0, 0, 1};
// The largest count, 16384 * 16384 = 2^28, still fits a 32-bit long.
constexpr int kLargestSide = 16384;

// The packing's codes: a colour of the recent table, a small step from the last pixel, a step led by the
// second byte, a run of the last pixel, a pixel given whole (three bytes, or four with a new fourth byte).
constexpr unsigned char kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xC0, kThree = 0xFE, kFour = 0xFF;
constexpr int kLongestRun = 62;  // 63 and 64 would read as kThree and kFour

using Pixel = std::array<unsigned char, 4>;

// Part of the file format, since the slot number itself is stored. The pixel 1, 2, 3, 255 sums to
// 2839 and lands in slot 23.
int slotOf(const Pixel& p) { return (p[0] * 3 + p[1] * 5 + p[2] * 7 + p[3] * 11) % 64; }

std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

void put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t take(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    // Going through unsigned char stops a byte of 0x80 or more from sign-extending over the higher
    // bytes. The caller must have checked that the bytes are there.
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// The size a PNG's header gives; 0x0 when the bytes do not start as a PNG.
std::pair<std::uint64_t, std::uint64_t> pngSize(std::string_view png) {
    // 24 bytes cover the signature (8), the chunk's length (4) and name (4), then width and height
    // (4 each).
    if (png.size() < 24 || png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || png.substr(12, 4) != "IHDR")
        return {0, 0};
    auto word = [&](std::size_t at) {
        std::uint64_t v = 0;
        // PNG numbers have the high byte first, the reverse of take.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

}  // namespace

std::string pictureCacheFile(const std::string& png) {
    const std::size_t dot = png.rfind('.');
    const std::size_t slash = png.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "a.b/pic" becomes "a.b/pic.pic".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return png + ".pic";
    return png.substr(0, dot) + ".pic";
}

std::string encodePictureCache(std::string_view png, const CachedPictureHead& head, const unsigned char* pixels,
                               int pitch) {
    std::string out(kMagic);
    put(out, png.size(), 8);
    put(out, hashOf(png), 8);
    put(out, static_cast<std::uint64_t>(head.width), 4);
    put(out, static_cast<std::uint64_t>(head.height), 4);
    put(out, head.format, 4);
    // The table starts zeroed and the last pixel opaque black, in the reader too. A first pixel of
    // four zeros therefore already matches slot 0 and costs one byte.
    std::array<Pixel, 64> recent{};
    Pixel last{0, 0, 0, 255};
    int run = 0;
    const long count = static_cast<long>(head.width) * head.height;
    for (long i = 0; i < count; ++i) {
        const unsigned char* at = pixels + (i / head.width) * pitch + (i % head.width) * 4;
        const Pixel p{at[0], at[1], at[2], at[3]};
        if (p == last) {
            // A run is written when it reaches the longest length or the picture ends, as no later
            // pixel would flush it.
            if (++run == kLongestRun || i + 1 == count) {
                out.push_back(static_cast<char>(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        // The waiting run must go out before this pixel's code, because the reader replays codes
        // in order.
        if (run > 0) {
            out.push_back(static_cast<char>(kRun | (run - 1)));
            run = 0;
        }
        const int slot = slotOf(p);
        if (recent[slot] == p) {
            out.push_back(static_cast<char>(kIndex | slot));
        } else if (p[3] != last[3]) {
            // The remaining codes carry no fourth byte and keep the last pixel's, so a change in
            // it needs the full form.
            out.push_back(static_cast<char>(kFour));
            out.append(reinterpret_cast<const char*>(p.data()), 4);
        } else {
            // Differences wrap at 8 bits: from 255 to 0 is a step of +1, and the reader's addition
            // wraps the same way.
            const int d0 = static_cast<signed char>(p[0] - last[0]), d1 = static_cast<signed char>(p[1] - last[1]),
                      d2 = static_cast<signed char>(p[2] - last[2]);
            const int d01 = d0 - d1, d21 = d2 - d1;
            if (d0 >= -2 && d0 <= 1 && d1 >= -2 && d1 <= 1 && d2 >= -2 && d2 <= 1) {
                // Each step is stored plus 2 in two bits: -1, 0, 1 becomes 1, 2, 3, giving 0x5B.
                out.push_back(static_cast<char>(kDiff | (d0 + 2) << 4 | (d1 + 2) << 2 | (d2 + 2)));
            } else if (d1 >= -32 && d1 <= 31 && d01 >= -8 && d01 <= 7 && d21 >= -8 && d21 <= 7) {
                // The second byte's step is stored whole and the other two relative to it. Steps
                // of 12, 10, 9 give d01 = 2 and d21 = -1, so the bytes are 0xAA and 0xA7.
                out.push_back(static_cast<char>(kLuma | (d1 + 32)));
                out.push_back(static_cast<char>((d01 + 8) << 4 | (d21 + 8)));
            } else {
                out.push_back(static_cast<char>(kThree));
                out.append(reinterpret_cast<const char*>(p.data()), 3);
            }
        }
        // Every pixel not in a run goes into the table, as the reader puts it, so both tables stay the same.
        recent[slot] = p;
        last = p;
    }
    out.append(reinterpret_cast<const char*>(kEnd.data()), kEnd.size());
    return out;
}

std::optional<CachedPictureHead> readPictureCacheHead(std::string_view cache, std::string_view png, std::string* why) {
    // The length check comes first, as the reads below use fixed offsets.
    if (cache.size() < kHeadBytes + kEnd.size() || cache.substr(0, kMagic.size()) != kMagic) {
        *why = "it is not a picture cache";
        return std::nullopt;
    }
    // Comparing sizes first spares hashing the PNG when they already differ.
    if (take(cache, 8, 8) != png.size() || take(cache, 16, 8) != hashOf(png)) {
        *why = "it was made from another version of the PNG";
        return std::nullopt;
    }
    CachedPictureHead head;
    const std::uint64_t w = take(cache, 24, 4), h = take(cache, 28, 4);
    head.format = static_cast<std::uint32_t>(take(cache, 32, 4));
    // Zero is refused before the comparison, so the 0x0 that pngSize gives for a bad header can
    // never match. The upper limit also makes the casts to int fit.
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide || pngSize(png) != std::make_pair(w, h)) {
        *why = "its size is not the PNG's";
        return std::nullopt;
    }
    head.width = static_cast<int>(w);
    head.height = static_cast<int>(h);
    return head;
}

bool unpackPictureCache(std::string_view cache, const CachedPictureHead& head, unsigned char* pixels, int pitch,
                        std::string* why) {
    const auto* in = reinterpret_cast<const unsigned char*>(cache.data());
    // Codes must stop here; the head's check on length keeps this subtraction from wrapping.
    const std::size_t end = cache.size() - kEnd.size();
    std::size_t at = kHeadBytes;
    std::array<Pixel, 64> recent{};
    Pixel p{0, 0, 0, 255};
    int run = 0;
    const long count = static_cast<long>(head.width) * head.height;
    // Where the next pixel goes, row by row (a division for every pixel took a good part of the time).
    unsigned char* row = pixels;
    int x = 0;
    for (long i = 0; i < count; ++i) {
        if (run > 0) {
            --run;
        } else {
            if (at >= end) break;
            const unsigned char code = in[at++];
            // These two are tested before the masks because their top two bits are those of kRun.
            if (code == kThree || code == kFour) {
                const std::size_t n = code == kFour ? 4 : 3;
                if (end - at < n) break;
                std::memcpy(p.data(), in + at, n);
                at += n;
            } else if ((code & 0xC0) == kIndex) {
                p = recent[code];
            } else if ((code & 0xC0) == kDiff) {
                p[0] = static_cast<unsigned char>(p[0] + ((code >> 4) & 3) - 2);
                p[1] = static_cast<unsigned char>(p[1] + ((code >> 2) & 3) - 2);
                p[2] = static_cast<unsigned char>(p[2] + (code & 3) - 2);
            } else if ((code & 0xC0) == kLuma) {
                if (at >= end) break;
                const unsigned char next = in[at++];
                const int d1 = (code & 0x3F) - 32;
                p[0] = static_cast<unsigned char>(p[0] + d1 - 8 + (next >> 4));
                p[1] = static_cast<unsigned char>(p[1] + d1);
                p[2] = static_cast<unsigned char>(p[2] + d1 - 8 + (next & 0x0F));
            } else {
                // The code holds the run's length less one. This pass writes one pixel itself, so
                // 0xFD leaves 61 more and covers 62 in all.
                run = code & 0x3F;  // the last pixel again, this many times more
            }
            // Runs stay out of the table, as in the encoder; storing a pixel just taken from it
            // changes nothing.
            if ((code & 0xC0) != kRun || code == kThree || code == kFour) recent[slotOf(p)] = p;
        }
        std::memcpy(row + x * 4, p.data(), 4);
        if (++x == head.width) {
            x = 0;
            row += pitch;
        }
        if (i + 1 == count) {
            // A run reaching past the picture, bytes left over or a wrong end mark all count as
            // damage, even though every pixel has been written.
            if (run > 0 || at != end || std::memcmp(in + end, kEnd.data(), kEnd.size()) != 0) break;
            return true;
        }
    }
    *why = "its pixels are damaged";
    return false;
}

}  // namespace engine
