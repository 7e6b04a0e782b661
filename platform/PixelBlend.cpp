#include "platform/PixelBlend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// x * y / 255 rounded down, as SDL rounds a blend; (t * 0x8081) >> 23 is t / 255 exactly for every t below 65536.
inline unsigned mul255(unsigned x, unsigned y) { return (x * y * 0x8081u) >> 23; }

// The blend of one channel: what lay under it kept by `keep` / 255, plus the colour's own share `add`.
struct Channels {
    std::uint16_t keep[4];  // in the pixel's byte order: blue, green, red, the fourth (alpha or unused)
    std::uint16_t add[4];
};

void blendRow(const std::uint32_t* from, std::uint32_t* to, int count, const Channels& c) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time: their sixteen bytes widened to sixteen bits, multiplied, divided by 255 as above
    // (the high half of the product by 0x8081, shifted by 7 more), the colour's share added, narrowed back.
    const __m128i keep = _mm_setr_epi16(static_cast<short>(c.keep[0]), static_cast<short>(c.keep[1]),
                                        static_cast<short>(c.keep[2]), static_cast<short>(c.keep[3]),
                                        static_cast<short>(c.keep[0]), static_cast<short>(c.keep[1]),
                                        static_cast<short>(c.keep[2]), static_cast<short>(c.keep[3]));
    const __m128i add = _mm_setr_epi16(static_cast<short>(c.add[0]), static_cast<short>(c.add[1]),
                                       static_cast<short>(c.add[2]), static_cast<short>(c.add[3]),
                                       static_cast<short>(c.add[0]), static_cast<short>(c.add[1]),
                                       static_cast<short>(c.add[2]), static_cast<short>(c.add[3]));
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), keep);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), keep);
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7), add);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t v = from[x];
        std::uint32_t out = 0;
        for (int byte = 0; byte < 4; ++byte)
            out |= (mul255(c.keep[byte], (v >> (8 * byte)) & 0xffu) + c.add[byte]) << (8 * byte);
        to[x] = out;
    }
}

}  // namespace

bool blendOver(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect, const SDL_Rect* cut, SDL_Color color) {
    const Uint32 format = to->format->format;
    const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
    if ((!alpha && format != SDL_PIXELFORMAT_RGB888) || from->format->format != format || from->w != to->w ||
        from->h != to->h || SDL_MUSTLOCK(from) || SDL_MUSTLOCK(to))
        return false;
    const SDL_Rect whole{0, 0, to->w, to->h};
    if (!SDL_IntersectRect(&rect, &whole, &rect) || (cut && !SDL_IntersectRect(&rect, cut, &rect))) return true;
    const unsigned a = color.a, inva = 255 - a;
    // The unused byte of XRGB comes out 0; an alpha channel keeps its share and adds the colour's alpha.
    const Channels c{{static_cast<std::uint16_t>(inva), static_cast<std::uint16_t>(inva), static_cast<std::uint16_t>(inva),
                      static_cast<std::uint16_t>(alpha ? inva : 0)},
                     {static_cast<std::uint16_t>(mul255(color.b, a)), static_cast<std::uint16_t>(mul255(color.g, a)),
                      static_cast<std::uint16_t>(mul255(color.r, a)), static_cast<std::uint16_t>(alpha ? a : 0)}};
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        auto* target = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        blendRow(source + rect.x, target + rect.x, rect.w, c);
    }
    return true;
}

}  // namespace platform
