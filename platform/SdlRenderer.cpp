#include "platform/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include "engine/Log.h"
#include "platform/FontLibrary.h"
#include "platform/PictureFile.h"
#include "platform/PixelBlend.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Canvas.h"
#endif

namespace platform {

namespace {

constexpr int kLargestSide = 16384;
// Rendered texts and font sizes not drawn for this many frames are let go.
constexpr std::uint64_t kTextKeepFrames = 300;
constexpr std::uint64_t kFontKeepFrames = 600;
constexpr std::uint64_t kSweepEvery = 60;
// A picture fitted to its drawn size is kept while it is drawn so; one that followed a moving stroke is soon let go.
constexpr std::uint64_t kFittedKeepFrames = 30;
// A picture turned here is copied in bands of this many rows, each as wide as what shows in it.
constexpr int kBandRows = 8;
// A blended fill at least this large is made by the renderer's own blend (platform/PixelBlend) rather than SDL's.
constexpr long kDirectFillPixels = 64 * 1024;

// A picture decoded, perhaps on another thread: its pixels and what they are like (lookOf), or why there are
// none; a line for the log, written by the thread that takes it.
struct Decoded {
    SDL_Surface* picture = nullptr;
    const char* look = nullptr;
    std::string error, note;
};

// A PNG is decoded when it is first drawn (what is never drawn, headless, costs only its header), or, in a
// window where threads can be made, on a thread of its own from the moment it is loaded (or earlier: PicturesAhead),
// so that the first screen's pictures are decoded side by side while the screen is built; other pictures when they
// are loaded.
struct SdlTexture : engine::Texture {
    mutable SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;     // never shared by two pictures of one renderer, so fitted copies can name it
    std::string pending;          // the PNG still to decode
    mutable std::future<Decoded> ahead;  // its decoding under way, when it started at the load or before
    mutable bool failed = false;  // its decoding failed (logged once)
    mutable SDL_Rect core{0, 0, 0, 0};  // its opaque core, once decoded (opaqueCoreOf)
    std::weak_ptr<SDL_Renderer> owner;
    // Destroying the renderer has already freed its textures.
    ~SdlTexture() override {
        if (auto renderer = owner.lock(); renderer && texture) SDL_DestroyTexture(texture);
        if (ahead.valid()) SDL_FreeSurface(ahead.get().picture);
    }
};

struct SdlFont : engine::Font {
    std::string file;
};

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// In a browser the window is the page's canvas (platform/web/Canvas.h).
#ifdef __EMSCRIPTEN__
constexpr bool kOnAPage = true;
#else
constexpr bool kOnAPage = false;
#endif

bool validSize(PixelSize size) { return size.w > 0 && size.h > 0 && size.w <= kLargestSide && size.h <= kLargestSide; }

// Past this many pixels from the corner nothing reaches the output: numbers beyond it (or not numbers at all)
// are held there before they become whole pixels, so no conversion can overflow.
constexpr float kFarPixels = 1 << 24;
float tame(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kFarPixels, kFarPixels); }
bool near(float v) { return std::fabs(v) <= kFarPixels; }  // false for NaN too

// A quad worth drawing: its numbers near, some of it on the output, and the room it takes once turned (the
// picture fitted to it, or SDL's own turned copy) no more than a few outputs' worth. Far-off or runaway
// values from damaged data are left out here rather than made into pictures of their size.
bool drawable(const engine::Quad& q, PixelSize output) {
    if (!near(q.dst.x) || !near(q.dst.y) || !near(q.pivot.x) || !near(q.pivot.y) || !std::isfinite(q.angle) ||
        !near(q.border) || !near(q.borderScale))
        return false;
    if (!(q.dst.w > 0 && q.dst.h > 0 && q.dst.w <= kLargestSide && q.dst.h <= kLargestSide)) return false;
    const engine::Rect b = q.turnedBounds();
    const double room = static_cast<double>(b.w) * b.h, outputs = 16.0 * output.w * output.h;
    return room <= outputs && b.x < static_cast<float>(output.w) && b.y < static_cast<float>(output.h) && b.x + b.w > 0 &&
           b.y + b.h > 0;
}

std::string sizeText(PixelSize size) { return std::to_string(size.w) + "x" + std::to_string(size.h); }

// Lets go of the entries not drawn for `keep` frames: `release` frees one and says whether it went.
template <class Map, class Release>
void letGo(Map& entries, std::uint64_t now, std::uint64_t keep, Release release) {
    std::erase_if(entries, [&](const auto& entry) { return now - entry.second.lastUsed > keep && release(entry.second); });
}

// The size a PNG file declares in its header, without decoding it; none when the file is not a PNG.
std::optional<PixelSize> pngSize(const std::string& file) {
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, signature, sizeof signature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    auto word = [&](int at) {
        return static_cast<long>(head[at]) << 24 | static_cast<long>(head[at + 1]) << 16 | static_cast<long>(head[at + 2]) << 8 |
               static_cast<long>(head[at + 3]);
    };
    const PixelSize size{static_cast<int>(std::min(word(16), 1L << 30)), static_cast<int>(std::min(word(20), 1L << 30))};
    if (!validSize(size)) return std::nullopt;
    return size;
}

// What a texture's user data says of its pixels. Every pixel opaque: drawn at full alpha it covers what lies
// under it, and a copy that need not blend costs a fraction as much in software (the background). Every pixel
// opaque white: tinted, it is a plain fill of the tint, which gives the same pixels at a fraction of a tinted
// copy's cost (the fade masks, the dimmed backdrops).
char g_opaque, g_white;

bool isOpaque(SDL_Texture* texture) {
    const void* look = SDL_GetTextureUserData(texture);
    return look == &g_opaque || look == &g_white;
}
bool isWhite(SDL_Texture* texture) { return SDL_GetTextureUserData(texture) == &g_white; }

// &g_white, &g_opaque or nothing for a decoded picture: opaque means no alpha channel and no colour key, or an
// alpha channel at its full value everywhere.
const char* lookOf(SDL_Surface* picture) {
    const SDL_PixelFormat* f = picture->format;
    if (SDL_HasColorKey(picture)) return nullptr;
    if (!f->Amask) return f->BytesPerPixel > 1 ? &g_opaque : nullptr;
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(picture)) return nullptr;
    bool white = true;
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            if ((row[x] & f->Amask) != f->Amask) return nullptr;
            white = white && row[x] == 0xFFFFFFFFu;
        }
    }
    return white ? &g_white : &g_opaque;
}

Decoded decode(const std::string& file) {
    Decoded d;
    d.picture = loadPicture(file, &d.error, &d.note);
    if (d.picture) d.look = lookOf(d.picture);
    return d;
}

}  // namespace

struct PicturesAhead::Pending {
    std::map<std::string, std::future<Decoded>> files;
    // The decoding of `file`, taken out; none when it was not begun here.
    std::future<Decoded> take(const std::string& file) {
        auto node = files.extract(file);
        return node ? std::move(node.mapped()) : std::future<Decoded>{};
    }
    ~Pending() {
        for (auto& [file, decoding] : files) SDL_FreeSurface(decoding.get().picture);
    }
};

PicturesAhead::PicturesAhead() = default;
PicturesAhead::~PicturesAhead() = default;
PicturesAhead::PicturesAhead(PicturesAhead&&) noexcept = default;
PicturesAhead& PicturesAhead::operator=(PicturesAhead&&) noexcept = default;

void PicturesAhead::start(const std::string& file) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (!pending_) pending_ = std::make_unique<Pending>();
    if (!pending_->files.count(file)) pending_->files.emplace(file, std::async(std::launch::async, decode, file));
#else
    (void)file;
#endif
}

namespace {

// A picture this large may hide a good part of what it is drawn over; a smaller one is not worth the look.
constexpr int kCoreLeastPixels = 256 * 256;

// The rectangle about a large picture's centre in which every pixel is opaque: from the centre row's and
// column's opaque runs, shrunk evenly until its rim is opaque, then checked whole (a hole spoils it). All of
// an opaque picture (its texture made by textureOf); empty for small pictures and where there is none.
SDL_Rect opaqueCoreOf(SDL_Surface* picture, SDL_Texture* texture) {
    if (isOpaque(texture)) return {0, 0, picture->w, picture->h};
    const SDL_PixelFormat* f = picture->format;
    if (picture->w * picture->h < kCoreLeastPixels || f->BytesPerPixel != 4 || !f->Amask || SDL_HasColorKey(picture) ||
        SDL_MUSTLOCK(picture))
        return {0, 0, 0, 0};
    const auto opaque = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        return (row[x] & f->Amask) == f->Amask;
    };
    const int cx = picture->w / 2, cy = picture->h / 2;
    if (!opaque(cx, cy)) return {0, 0, 0, 0};
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;  // inclusive
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 + 1 < picture->w && opaque(x1 + 1, cy)) ++x1;
    while (y0 > 0 && opaque(cx, y0 - 1)) --y0;
    while (y1 + 1 < picture->h && opaque(cx, y1 + 1)) ++y1;
    const auto rimOpaque = [&] {
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y0) || !opaque(x, y1)) return false;
        for (int y = y0; y <= y1; ++y)
            if (!opaque(x0, y) || !opaque(x1, y)) return false;
        return true;
    };
    while (x0 < x1 && y0 < y1 && !rimOpaque()) ++x0, --x1, ++y0, --y1;
    if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y)) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// An SDL texture of a decoded picture, blended and smoothed; none (and *error) when it cannot be made.
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* picture, const char* look, std::string* error) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    if (!texture) {
        *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureUserData(texture, const_cast<char*>(look));
    return texture;
}

// Copies with SDL_RenderCopy(Ex)F's arguments; an opaque picture at full alpha is copied without blending,
// which gives the same pixels.
template <class Copy>
int copyOf(SDL_Texture* picture, Uint8 alpha, Copy copy) {
    if (alpha != 255 || !isOpaque(picture)) return copy();
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const int done = copy();
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return done;
}

// Where SDL's software renderer puts a picture of w x h pixels turned by `angle` degrees about `center` (from its
// corner), and the sine and cosine it turns with: its own sums, so the room and the pixels come out the same.
struct TurnPlan {
    SDL_Rect room;  // from the picture's corner
    double sine = 0, cosine = 0;
};
TurnPlan turnPlan(int w, int h, double angle, SDL_FPoint center) {
    const double rad = angle * (M_PI / 180.0), s = std::sin(rad), c = std::cos(rad);
    double xs[4], ys[4];
    const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0] - center.x, y = corners[i][1] - center.y;
        xs[i] = c * x - s * y + center.x;
        ys[i] = s * x + c * y + center.y;
    }
    const int x0 = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int x1 = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int y0 = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int y1 = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    // SDL turns clockwise, so with the sine reversed.
    return {{x0, y0, x1 - x0, y1 - y0}, -s, c};
}

// Writes the part `at` of the turn's room (TurnPlan::room, `at` from its corner) of `from` (32-bit pixels) turned
// as SDL's rotozoom turns it with smoothing, into `to`, which holds at.x, at.y: each pixel interpolated from the
// four around the point it comes from, those that come from outside the picture left as they are.
// `seen` (at.h of them) gets each row's first and one past its last pixel with some alpha, from at.x.
void turnSmoothly(const SDL_Surface& from, const TurnPlan& plan, SDL_FPoint center, Uint8* to, int toPitch, SDL_Rect at,
                  std::pair<int, int>* seen) {
    const int isin = static_cast<int>(plan.sine * 65536.0), icos = static_cast<int>(plan.cosine * 65536.0);
    const int cx = static_cast<int>(center.x * 65536.0), cy = static_cast<int>(center.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    const auto* pixels = static_cast<const Uint8*>(from.pixels);
    for (int y = 0; y < at.h; ++y) {
        // Each row starts at the room's left edge, as SDL's does, and steps in whole fixed-point steps from there.
        const double sx = plan.room.x + 0.5 - center.x, sy = plan.room.y + at.y + y + 0.5 - center.y;
        int sdx = static_cast<int>((icos * sx - isin * sy) + cx - kHalf) + at.x * icos;
        int sdy = static_cast<int>((isin * sx + icos * sy) + cy - kHalf) + at.x * isin;
        // Only the run of the row whose points can come from inside the picture is looked at: each of its edges
        // bounds the run on one side (with a pixel to spare; the test below still decides each pixel).
        double lo = 0, hi = at.w;
        const auto bound = [&](double start, double step, double limit) {  // 0 <= start + x * step < limit
            if (step == 0) {
                if (start < 0 || start >= limit) hi = -1;
                return;
            }
            const double a = -start / step, b = (limit - start) / step;
            lo = std::max(lo, std::floor(std::min(a, b)) - 1);
            hi = std::min(hi, std::ceil(std::max(a, b)) + 1);
        };
        bound(sdx, icos, (from.w - 1) * 65536.0);
        bound(sdy, isin, (from.h - 1) * 65536.0);
        const int begin = static_cast<int>(std::min(lo, static_cast<double>(at.w)));
        const int end = std::max(begin, static_cast<int>(std::clamp(hi, 0.0, static_cast<double>(at.w))));
        sdx += begin * icos;
        sdy += begin * isin;
        Uint8* out = to + static_cast<std::ptrdiff_t>(y) * toPitch + begin * 4;
        int first = at.w, last = 0;
        for (int x = begin; x < end; ++x, out += 4, sdx += icos, sdy += isin) {
            const int dx = sdx >> 16, dy = sdy >> 16;
            if (dx <= -1 || dy <= -1 || dx >= from.w - 1 || dy >= from.h - 1) continue;
            const Uint8* c00 = pixels + static_cast<std::ptrdiff_t>(dy) * from.pitch + dx * 4;
            const Uint8* c01 = c00 + 4;
            const Uint8* c10 = c00 + from.pitch;
            const Uint8* c11 = c10 + 4;
            const int ex = sdx & 0xffff, ey = sdy & 0xffff;
            for (int k = 0; k < 4; ++k) {
                const int t1 = ((((c01[k] - c00[k]) * ex) >> 16) + c00[k]) & 0xff;
                const int t2 = ((((c11[k] - c10[k]) * ex) >> 16) + c10[k]) & 0xff;
                out[k] = static_cast<Uint8>((((t2 - t1) * ey) >> 16) + t1);
            }
            // ARGB in memory: blue, green, red, alpha.
            if (out[3] != 0) first = std::min(first, x), last = x + 1;
        }
        seen[y] = {first, last};
    }
}

// The texture of t, decoding its PNG on the first call.
SDL_Texture* decoded(SDL_Renderer* renderer, const SdlTexture& t) {
    if (t.texture || t.failed || t.pending.empty()) return t.texture;
    auto [picture, look, error, note] = t.ahead.valid() ? t.ahead.get() : decode(t.pending);
    if (!note.empty()) engine::log::write(note);
    if (picture && (picture->w != t.width || picture->h != t.height)) error = "its size is not the one its header gives";
    if (error.empty()) t.texture = textureOf(renderer, picture, look, &error);
    if (t.texture) t.core = opaqueCoreOf(picture, t.texture);
    SDL_FreeSurface(picture);
    if (!t.texture) {
        t.failed = true;
        engine::log::write("render: cannot load texture " + t.pending + ": " + error);
    }
    return t.texture;
}

// The first window size in screen points: `asked` pixels (or, with none asked, 80% of the usable height in
// the portrait 9:16 shape), shrunk to leave the whole window, title bar included, on the usable part of the
// screen.
SDL_Rect firstPlace(PixelSize asked, float density, int display) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 0, 0};
    float w = 0, h = 0;
    if (asked.w > 0 && asked.h > 0) {
        w = static_cast<float>(asked.w) / density;
        h = static_cast<float>(asked.h) / density;
    } else if (usable.h > 0) {
        h = 0.8f * static_cast<float>(usable.h);
        w = h * 9.0f / 16.0f;
    } else {
        w = 720 / density;
        h = 1280 / density;
    }
    if (usable.w > 0) {
        const float fit = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / w, 0.9f * static_cast<float>(usable.h) / h});
        w *= fit;
        h *= fit;
    }
    const int iw = std::max(1, static_cast<int>(std::lround(w))), ih = std::max(1, static_cast<int>(std::lround(h)));
    return {usable.x + (usable.w - iw) / 2, usable.y + (usable.h - ih) / 2, iw, ih};
}

// The name of the GL driver behind `renderer` when it rasterises on the processor (Mesa's llvmpipe and
// softpipe, the software rasterisers of other vendors); empty for a graphics card or a renderer without GL.
std::string softwareGlDriver(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return "";
    const std::string driver(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (driver.find(soft) != std::string::npos) return driver;
    return "";
}

// Whether the machine shows a graphics device at all; where it does not (a Linux machine without /dev/dri), GL
// can only be drawn on the processor. Elsewhere this cannot be told before GL starts.
bool hasGraphicsCard() {
#ifdef __linux__
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) || error;
#else
    return true;
#endif
}

// SDL's software renderer straight into the window's own pixels (through a GL texture, each frame would cost
// an upload of the whole window); `orThroughTexture`: where the window system has no pixels of its own for a
// window, through SDL's texture after all.
SDL_Renderer* softwareRenderer(SDL_Window* window, bool orThroughTexture) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return renderer;
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return orThroughTexture ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
}

struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
};

// The window's renderer: GL on a graphics card; SDL's software renderer where GL would be drawn on the processor
// anyway (no graphics card, or a driver that rasterises on the processor and redraws every pixel of every
// frame on all cores), as software keeps the frame and repaints only what changes; a renderer asked for by
// name (SDL_RENDER_DRIVER) as asked.
ChosenRenderer chooseRenderer(SDL_Window* window) {
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!named && !hasGraphicsCard()) {
        // Starting GL only to find that it draws on the processor would cost a good part of start-up.
        if (SDL_Renderer* software = softwareRenderer(window, false)) {
            engine::log::write("render: no graphics card; drawing in software");
            return {software, true};
        }
    }
    SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gl) {
        engine::log::write(std::string("render: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        SDL_Renderer* software = softwareRenderer(window, true);
        return {software, software != nullptr};
    }
    const std::string driver = named ? "" : softwareGlDriver(gl);
    if (driver.empty()) return {gl, false};
    SDL_DestroyRenderer(gl);
    if (SDL_Renderer* software = softwareRenderer(window, false)) {
        engine::log::write("render: the graphics driver draws in software (" + driver + "); drawing in software");
        return {software, true};
    }
    engine::log::write("render: the graphics driver draws in software (" + driver + ") and this window system gives no "
                       "pixels to draw into (" + SDL_GetError() + "); drawing with the driver");
    return {SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC), false};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(PixelSize size, bool fullscreen) {
#ifdef __EMSCRIPTEN__
    (void)fullscreen;
    return createCanvas(size);
#else
    if (size.w != 0 || size.h != 0) {
        if (!validSize(size)) {
            engine::log::write("render: cannot make a window of " + sizeText(size) + " pixels");
            return nullptr;
        }
    }
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log::write(std::string("render: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Made hidden at its final place, so it never shows at a size or spot it does not keep.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Rect place = firstPlace(size, 1.0f, 0);
    SDL_Window* window = SDL_CreateWindow("Linklight", place.x, place.y, place.w, place.h, flags);
    if (!window) {
        engine::log::write(std::string("render: cannot make a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A size asked for is in pixels; a high-DPI screen measures windows in larger points.
    int pixelW = 0, pixelH = 0;
    SDL_GetWindowSizeInPixels(window, &pixelW, &pixelH);
    const float density = pixelW > 0 ? static_cast<float>(pixelW) / static_cast<float>(place.w) : 1.0f;
    if (size.w > 0 && std::fabs(density - 1.0f) > 0.01f) {
        place = firstPlace(size, density, std::max(0, SDL_GetWindowDisplayIndex(window)));
        SDL_SetWindowSize(window, place.w, place.h);
        SDL_SetWindowPosition(window, place.x, place.y);
    }
    SDL_ShowWindow(window);

    const auto [renderer, software] = chooseRenderer(window);
    if (!renderer) {
        engine::log::write(std::string("render: cannot make a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, nullptr, renderer));
    made->keepsFrame_ = software;
    return made;
#endif
}

#ifdef __EMSCRIPTEN__
// The page's canvas, `size` of its own pixels (the page's choice: it lays the canvas out), drawn in software
// and never through WebGL, whose context would keep the canvas from taking the changed areas alone.
std::unique_ptr<SdlRenderer> SdlRenderer::createCanvas(PixelSize size) {
    if (!validSize(size)) {
        engine::log::write("render: the page asks for a canvas of " + sizeText(size) + " pixels; drawing at 720x1280");
        size = {720, 1280};
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log::write(std::string("render: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("Linklight", 0, 0, size.w, size.h, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? softwareRenderer(window, false) : nullptr;
    if (!renderer) {
        engine::log::write(std::string("render: cannot draw on the page's canvas: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    web::followCanvasSize(window);
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, nullptr, renderer));
    made->keepsFrame_ = true;
    return made;
}
#endif

void SdlRenderer::keepAtLeast(PixelSize least) {
    // The page sizes the canvas.
    if (!window_ || kOnAPage) return;
    int w = 0, h = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
    // The bound is in pixels; the window system measures in points, larger on a high-DPI screen.
    const float density = w > 0 && pixelW > 0 ? static_cast<float>(pixelW) / static_cast<float>(w) : 1.0f;
    const int leastW = static_cast<int>(std::ceil(static_cast<float>(least.w) / density));
    const int leastH = static_cast<int>(std::ceil(static_cast<float>(least.h) / density));
    SDL_SetWindowMinimumSize(window_, leastW, leastH);
    if (w >= leastW && h >= leastH) return;
    SDL_SetWindowSize(window_, std::max(w, leastW), std::max(h, leastH));
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(PixelSize size) {
    if (!validSize(size)) {
        engine::log::write("render: cannot draw offscreen at " + sizeText(size) + " pixels");
        return nullptr;
    }
    // Pixels the system hands over already cleared, untouched until a frame is drawn into them: SDL's own
    // surface would clear every one at once, a good part of a headless start that never draws. Aligned as SDL
    // aligns its own.
    const std::size_t bytes = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4;
    const std::uintptr_t align = SDL_SIMDGetAlignment();
    void* block = std::calloc(bytes + align, 1);
    const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(block) + align - 1) / align * align;
    SDL_Surface* surface = block ? SDL_CreateRGBSurfaceWithFormatFrom(reinterpret_cast<void*>(at), size.w, size.h, 32, size.w * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        engine::log::write("render: cannot draw offscreen at " + sizeText(size) + " pixels: " + SDL_GetError());
        SDL_FreeSurface(surface);
        std::free(block);
        return nullptr;
    }
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, surface, renderer));
    made->surfacePixels_ = block;
    made->keepsFrame_ = true;
    return made;
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer, SDL_DestroyRenderer) {
    // Turned solid quads are this one white pixel, tinted and stretched, so they turn like textured ones.
    white_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xFFFFFFFFu;
    if (!white_ || SDL_UpdateTexture(white_, nullptr, &white, sizeof white) != 0)
        engine::log::write(std::string("render: cannot make the texture for solid quads: ") + SDL_GetError());
    else SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    // Started here, once: pictures are decoded on several threads at a time.
    if (window_ && (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        engine::log::write(std::string("render: cannot start the PNG decoder: ") + IMG_GetError());
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : fitted_) SDL_DestroyTexture(entry.picture);
    for (auto& [key, entry] : turnedPixels_) SDL_FreeSurface(entry.pixels);
    if (fontEngine_) {
        for (auto& [key, entry] : fonts_)
            if (entry.font) fontEngine_->closeFont(entry.font);
        fontEngine_->quit();
    }
    SDL_DestroyTexture(white_);
    SDL_FreeSurface(kept_);
    renderer_.reset();
    SDL_FreeSurface(surface_);
    std::free(surfacePixels_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

PixelSize SdlRenderer::outputSize() const {
    PixelSize size;
    if (window_) SDL_GetWindowSizeInPixels(window_, &size.w, &size.h);
    else if (surface_) size = {surface_->w, surface_->h};
    return size;
}

std::shared_ptr<engine::Texture> SdlRenderer::loadTexture(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end())
        if (auto cached = it->second.lock()) return cached;
    auto made = std::make_shared<SdlTexture>();
    made->owner = renderer_;
    made->serial = ++textureSerial_;
    if (const auto size = pngSize(file)) {
        made->width = size->w;
        made->height = size->h;
        made->pending = file;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        if (ahead_.pending_) made->ahead = ahead_.pending_->take(file);
        if (window_ && !made->ahead.valid()) made->ahead = std::async(std::launch::async, decode, file);
#endif
    } else {
        auto [picture, look, error, note] = decode(file);
        if (!note.empty()) engine::log::write(note);
        if (!picture) {
            engine::log::write("render: cannot load texture " + file + ": " + error);
            return nullptr;
        }
        made->width = picture->w;
        made->height = picture->h;
        made->texture = textureOf(renderer_.get(), picture, look, &error);
        if (made->texture) made->core = opaqueCoreOf(picture, made->texture);
        SDL_FreeSurface(picture);
        if (!made->texture) {
            engine::log::write("render: cannot make a texture of " + file + ": " + error);
            return nullptr;
        }
    }
    textures_[file] = made;
    return made;
}


const FontLibrary* SdlRenderer::fontEngine() {
    if (fontEngineTried_) return fontEngine_;
    fontEngineTried_ = true;
    std::string error;
    const FontLibrary* library = fontLibrary(&error);
    if (library && library->init() != 0) error = SDL_GetError();
    if (error.empty()) fontEngine_ = library;
    else engine::log::write("render: cannot start the font engine: " + error);
    return fontEngine_;
}

std::shared_ptr<engine::Font> SdlRenderer::loadFont(const std::string& file) {
    if (!fontEngine()) {
        engine::log::write("render: cannot load font " + file + ": the font engine is not running");
        return nullptr;
    }
    // Opening it once now tells a missing or broken file at load time rather than at the first text.
    if (!fontAt(file, 16)) return nullptr;
    auto font = std::make_shared<SdlFont>();
    font->file = file;
    return font;
}

TTF_Font* SdlRenderer::fontAt(const std::string& file, int size) {
    const auto key = std::make_pair(file, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frameCount_;
        return it->second.font;
    }
    TTF_Font* font = fontEngine_->openFont(file.c_str(), size);
    if (!font) engine::log::write("render: cannot open font " + file + " at " + std::to_string(size) + " px: " + SDL_GetError());
    fonts_[key] = {font, frameCount_};
    return font;
}

void SdlRenderer::beginFrame(engine::Color clear) {
    SDL_Renderer* r = renderer_.get();
    areas_.clear();
    keptPending_ = false;
    areaFillPending_ = false;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
    SDL_RenderClear(r);
}

SDL_Surface* SdlRenderer::frame() const { return window_ ? SDL_GetWindowSurface(window_) : surface_; }

bool SdlRenderer::keepUnder() {
    drawKept();
    const SDL_Surface* output = frame();
    if (!output) return false;
    const Uint32 format = output->format->format;
    if (kept_ && (kept_->w != output->w || kept_->h != output->h || kept_->format->format != format)) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
    }
    if (!kept_) {
        kept_ = SDL_CreateRGBSurfaceWithFormat(0, output->w, output->h, 32, format);
        if (!kept_) return false;
        SDL_SetSurfaceBlendMode(kept_, SDL_BLENDMODE_NONE);
    }
    return SDL_RenderReadPixels(renderer_.get(), nullptr, format, kept_->pixels, kept_->pitch) == 0;
}

bool SdlRenderer::beginFromKept() {
    const SDL_Surface* output = frame();
    if (!kept_ || !output || kept_->w != output->w || kept_->h != output->h) return false;
    areas_.clear();
    areaFillPending_ = false;
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    // Copied when the first thing is drawn over it, unless that is a mask over all of it: then the copy and the
    // mask's blend are one pass.
    keptPending_ = true;
    return true;
}

void SdlRenderer::drawKept() {
    if (areaFillPending_) {
        // The area's background, left until something that does not cover it all is drawn.
        areaFillPending_ = false;
        SDL_Renderer* r = renderer_.get();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, areaClear_.r, areaClear_.g, areaClear_.b, areaClear_.a);
        SDL_RenderFillRect(r, &areas_.back());
    }
    if (!keptPending_) return;
    keptPending_ = false;
    SDL_Surface* output = frame();
    if (!output || SDL_RenderFlush(renderer_.get()) != 0) return;
    SDL_Rect whole{0, 0, output->w, output->h};
    SDL_SetClipRect(output, &whole);
    if (SDL_BlitSurface(kept_, nullptr, output, nullptr) != 0)
        engine::log::write(std::string("render: cannot draw the kept frame: ") + SDL_GetError());
}

void SdlRenderer::beginArea(engine::Color clear, engine::Rect area) {
    drawKept();
    SDL_Renderer* r = renderer_.get();
    const float left = tame(area.x), top = tame(area.y), right = tame(area.x + area.w), bottom = tame(area.y + area.h);
    const int x = static_cast<int>(std::floor(left)), y = static_cast<int>(std::floor(top));
    const SDL_Rect whole{x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
    // Kept inside the output: SDL sends the wrong part of a window for an area that starts left of it.
    const PixelSize size = outputSize();
    const SDL_Rect output{0, 0, size.w, size.h};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&whole, &output, &inside)) inside = {0, 0, 0, 0};
    areas_.push_back(inside);
    SDL_RenderSetClipRect(r, &inside);
    // Filled when the first thing is drawn over it, unless that is an opaque picture covering it all (the
    // night background under most of the screen).
    areaClear_ = {channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a)};
    areaFillPending_ = true;
}

void SdlRenderer::setClip(std::optional<engine::Rect> clip) {
    SDL_Rect cut{0, 0, 0, 0};
    if (clip) {
        // Whole pixels, each edge rounded on its own so that two cuts side by side leave no gap.
        const int x = static_cast<int>(std::lround(tame(clip->x))), y = static_cast<int>(std::lround(tame(clip->y)));
        cut = {x, y, std::max(0, static_cast<int>(std::lround(tame(clip->x + clip->w))) - x),
               std::max(0, static_cast<int>(std::lround(tame(clip->y + clip->h))) - y)};
    }
    if (areas_.empty()) {
        drawKept();
        SDL_RenderSetClipRect(renderer_.get(), clip ? &cut : nullptr);
        return;
    }
    // Within the area being repainted; a cut apart from it leaves nothing to draw. A cut that leaves all of
    // the area leaves its background still to come.
    SDL_Rect within = areas_.back();
    if (clip && !SDL_IntersectRect(&cut, &areas_.back(), &within)) within = {0, 0, 0, 0};
    if (!SDL_RectEquals(&within, &areas_.back())) drawKept();
    SDL_RenderSetClipRect(renderer_.get(), &within);
}

void SdlRenderer::drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Color tint) {
    if (tint.a <= 0 || !drawable(quad, outputSize())) return;
    if (!texture && !quad.turned()) {
        // A plain fill costs far less per pixel than stretching a texture over the same rectangle.
        drawKept();
        SDL_Renderer* r = renderer_.get();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a));
        const SDL_FRect dst{quad.dst.x, quad.dst.y, quad.dst.w, quad.dst.h};
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    SDL_Texture* drawn = white_;
    std::uint64_t serial = 0;
    if (texture) {
        const auto* ours = dynamic_cast<const SdlTexture*>(texture);
        drawn = ours ? decoded(renderer_.get(), *ours) : nullptr;
        if (!drawn) return;
        serial = ours->serial;
    }
    if (!drawn) return;
    // Placed as a fitted straight copy is.
    const SDL_Rect straight{static_cast<int>(std::round(quad.dst.x)), static_cast<int>(std::round(quad.dst.y)),
                            static_cast<int>(std::lround(quad.dst.w)), static_cast<int>(std::lround(quad.dst.h))};
    if (areaFillPending_ && !quad.turned() && quad.border <= 0 && channel(tint.a) == 255 && isOpaque(drawn)) {
        // Copied over all of the area, it leaves nothing of the area's background to see.
        const SDL_Rect& a = areas_.back();
        if (straight.x <= a.x && straight.y <= a.y && straight.x + straight.w >= a.x + a.w && straight.y + straight.h >= a.y + a.h)
            areaFillPending_ = false;
    }
    if (keepsFrame_ && !quad.turned() && quad.border <= 0 && isWhite(drawn)) {
        if (straight.w > 0 && straight.h > 0) fill(straight, tint);
        return;
    }
    drawKept();
    if (texture && quad.border > 0) {
        drawNineSlice(drawn, serial, texture->width, texture->height, quad, tint);
        return;
    }
    if (keepsFrame_) {
        drawFitted(drawn, serial, nullptr, quad.dst, quad.angle, quad.pivot, tint);
        return;
    }
    SDL_SetTextureColorMod(drawn, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(drawn, channel(tint.a));
    const SDL_FRect dst{quad.dst.x, quad.dst.y, quad.dst.w, quad.dst.h};
    const SDL_FPoint pivot{quad.pivot.x, quad.pivot.y};
    SDL_RenderCopyExF(renderer_.get(), drawn, nullptr, &dst, quad.angle, &pivot, SDL_FLIP_NONE);
}

engine::Rect SdlRenderer::opaqueCore(const engine::Texture* texture) const {
    const auto* ours = dynamic_cast<const SdlTexture*>(texture);
    if (!ours || !ours->texture) return {};
    const SDL_Rect& c = ours->core;
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)};
}

void SdlRenderer::settle(const engine::Texture* texture, engine::Quad& quad, engine::Color& tint) const {
    // Only drawing in software keeps fitted pictures on whole pixels; the other renderers place them as asked.
    if (!keepsFrame_) return;
    const auto step = [](float v) { return static_cast<float>(channel(v)) / 255.0f; };
    tint = {step(tint.r), step(tint.g), step(tint.b), step(tint.a)};
    // Solid rectangles are SDL's own fills and nine-slices round each piece's cuts: both stay as asked.
    engine::Rect& d = quad.dst;
    if ((!texture && !quad.turned()) || (texture && quad.border > 0)) return;
    if (!near(d.x) || !near(d.y) || !near(d.w) || !near(d.h)) return;
    // As drawFitted places them: turned pictures on the whole-pixel corner, straight ones on the nearest, the
    // size rounded.
    const bool turned = quad.turned();
    d = {turned ? std::floor(d.x) : std::round(d.x), turned ? std::floor(d.y) : std::round(d.y), std::round(d.w),
         std::round(d.h)};
}

void SdlRenderer::fill(const SDL_Rect& at, engine::Color tint) {
    SDL_Renderer* r = renderer_.get();
    const SDL_Color color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    // A large blended fill goes straight into the frame's pixels, once what was asked before it is drawn; the
    // first over a kept frame that it covers whole blends over the kept pixels as it copies them.
    if (color.a < 255 && static_cast<long>(at.w) * at.h >= kDirectFillPixels && SDL_RenderFlush(r) == 0) {
        SDL_Surface* output = frame();
        SDL_Rect cut{0, 0, 0, 0};
        SDL_RenderGetClipRect(r, &cut);
        const SDL_Rect* cutTo = SDL_RenderIsClipEnabled(r) ? &cut : nullptr;
        SDL_Rect covered{0, 0, 0, 0};
        const SDL_Rect whole{0, 0, output ? output->w : 0, output ? output->h : 0};
        if (keptPending_ && !cutTo && SDL_IntersectRect(&at, &whole, &covered) && SDL_RectEquals(&covered, &whole) &&
            blendOver(kept_, output, whole, nullptr, color)) {
            keptPending_ = false;
            return;
        }
        drawKept();
        if (output && blendOver(output, output, at, cutTo, color)) return;
    }
    drawKept();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(r, &at);
}

void SdlRenderer::drawFitted(SDL_Texture* picture, std::uint64_t serial, const SDL_Rect* part, engine::Rect dst, float angle,
                             engine::Vec2 pivot, engine::Color tint) {
    SDL_Renderer* r = renderer_.get();
    SDL_Rect src{0, 0, 0, 0};
    if (part) src = *part;
    else SDL_QueryTexture(picture, nullptr, nullptr, &src.w, &src.h);
    const bool turned = std::fmod(angle, 360.0f) != 0.0f;
    const FittedKey key{serial, src.x, src.y, src.w, src.h, static_cast<int>(std::lround(dst.w)),
                        static_cast<int>(std::lround(dst.h)), turned ? angle : 0.0f, turned ? pivot.x : 0.0f,
                        turned ? pivot.y : 0.0f};
    if (key.w <= 0 || key.h <= 0) return;
    // Turned pictures stand on the quad's whole-pixel corner, straight ones on its nearest.
    const int x = static_cast<int>(turned ? std::floor(dst.x) : std::round(dst.x));
    const int y = static_cast<int>(turned ? std::floor(dst.y) : std::round(dst.y));
    const auto tinted = [&](SDL_Texture* t) {
        SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
        SDL_SetTextureAlphaMod(t, channel(tint.a));
        return t;
    };
    // A part drawn at its own size, unturned, is copied as it is: only what the cut leaves costs anything.
    if (!turned && src.w == key.w && src.h == key.h) {
        const SDL_Rect at{x, y, key.w, key.h};
        copyOf(tinted(picture), channel(tint.a), [&] { return SDL_RenderCopy(r, picture, &src, &at); });
        return;
    }
    // A turned picture is fitted at once when it is turned here, as cheaply as SDL turns it for one copy; one that
    // SDL must fit, at several times that, once it is drawn a second time at this size and turn: turning it as it
    // is copied gives the same pixels, and a stroke that follows the pointer is drawn at each only once.
    const bool plain = channel(tint.r) == 255 && channel(tint.g) == 255 && channel(tint.b) == 255 && channel(tint.a) == 255;
    auto it = fitted_.find(key);
    if (it == fitted_.end()) {
        it = fitted_.emplace(key, turned && !turnsHere(picture, key.angle) ? FittedPicture{.once = true} : fit(picture, src, key, plain))
                 .first;
    } else if (it->second.once || (it->second.plainOnly && !plain)) {
        SDL_DestroyTexture(it->second.picture);
        it->second = fit(picture, src, key, plain);
    }
    FittedPicture& kept = it->second;
    kept.lastUsed = frameCount_;
    if (!kept.picture) {
        const SDL_FRect at{static_cast<float>(x), static_cast<float>(y), static_cast<float>(key.w), static_cast<float>(key.h)};
        const SDL_FPoint about{key.pivotX, key.pivotY};
        SDL_RenderCopyExF(r, tinted(picture), &src, &at, key.angle, &about, SDL_FLIP_NONE);
        return;
    }
    const SDL_Rect at{x + kept.x, y + kept.y, kept.w, kept.h};
    if (kept.bands.empty()) {
        copyOf(tinted(kept.picture), channel(tint.a), [&] { return SDL_RenderCopy(r, kept.picture, nullptr, &at); });
        return;
    }
    // Band by band, only the columns that show anything, and only the bands the cut leaves: a see-through
    // pixel blended leaves what lies under it as it was, and a slanted stroke's rectangle is mostly those.
    SDL_Rect cut{0, 0, 0, 0};
    SDL_RenderGetClipRect(r, &cut);
    const bool cutting = SDL_RenderIsClipEnabled(r);
    tinted(kept.picture);
    for (std::size_t b = 0; b < kept.bands.size(); ++b) {
        const auto [from, to] = kept.bands[b];
        if (from >= to) continue;
        const int top = static_cast<int>(b) * kBandRows;
        const SDL_Rect part{from, top, to - from, std::min(kBandRows, kept.h - top)};
        const SDL_Rect onto{at.x + part.x, at.y + part.y, part.w, part.h};
        if (cutting && !SDL_HasIntersection(&onto, &cut)) continue;
        SDL_RenderCopy(r, kept.picture, &part, &onto);
    }
}

SdlRenderer::FittedPicture SdlRenderer::fit(SDL_Texture* picture, const SDL_Rect& src, const FittedKey& key, bool plain) {
    // A turned picture's room, from the quad's whole-pixel corner (which it keeps inside), with room to spare for
    // smoothed edges; a straight one fits its rectangle exactly.
    const float w = static_cast<float>(key.w), h = static_cast<float>(key.h);
    FittedPicture made{nullptr, 0, 0, key.w, key.h, 0, false};
    if (key.angle != 0.0f) {
        engine::Quad turned;
        turned.dst = {0, 0, w, h};
        turned.pivot = {key.pivotX, key.pivotY};
        turned.angle = key.angle;
        const engine::Rect b = turned.turnedBounds();
        made.x = static_cast<int>(std::floor(std::min(b.x, 0.0f))) - 2;
        made.y = static_cast<int>(std::floor(std::min(b.y, 0.0f))) - 2;
        made.w = static_cast<int>(std::ceil(std::max(b.x + b.w, 0.0f))) + 2 - made.x;
        made.h = static_cast<int>(std::ceil(std::max(b.y + b.h, 0.0f))) + 2 - made.y;
    }
    if (key.angle != 0.0f && turnHere(picture, src, key, made)) return made;
    // An opaque picture fitted straight for plain copies is kept in the window's own pixel format, if that is
    // XRGB: its copies are then copies of memory rather than pixel by pixel conversions (the night background
    // and the board, under every repainted area). Tinted or blended, it is fitted again in ARGB, as SDL blends a
    // picture without an alpha channel with other rounding.
    const SDL_Surface* output = frame();
    const bool inFrameFormat = plain && key.angle == 0.0f && isOpaque(picture) && output &&
                               output->format->format == SDL_PIXELFORMAT_RGB888;
    made.plainOnly = inFrameFormat;
    SDL_Renderer* r = renderer_.get();
    made.picture = SDL_CreateTexture(r, inFrameFormat ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, made.w, made.h);
    if (!made.picture || SDL_SetRenderTarget(r, made.picture) != 0) {
        engine::log::write(std::string("render: cannot keep a picture at its drawn size, fitting it at each copy: ") +
                           SDL_GetError());
        SDL_DestroyTexture(made.picture);
        made.picture = nullptr;
        return made;
    }
    // Copied as it is, see-through parts and all, then blended with its tint wherever it is drawn.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    if (key.angle == 0.0f) {
        // Straight, it is one stretch over every pixel of the picture: SDL's turned copy at no turn gives the
        // same pixels in several passes over temporary copies, a good part of the first frame at a
        // background's size.
        const SDL_Rect dst{0, 0, key.w, key.h};
        SDL_RenderCopy(r, picture, &src, &dst);
    } else {
        // Turned, onto a see-through picture, which its corners leave as they were.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        const SDL_FRect dst{static_cast<float>(-made.x), static_cast<float>(-made.y), w, h};
        const SDL_FPoint pivot{key.pivotX, key.pivotY};
        SDL_RenderCopyExF(r, picture, &src, &dst, key.angle, &pivot, SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(made.picture, SDL_BLENDMODE_BLEND);
    // Stretched straight, an opaque picture fills its rectangle with opaque pixels; turned, it leaves corners.
    if (key.angle == 0.0f && isOpaque(picture)) SDL_SetTextureUserData(made.picture, &g_opaque);
    return made;
}

bool SdlRenderer::turnsHere(SDL_Texture* picture, float angle) {
    // SDL's own turns by quarters (a path of their own) and of unsmoothed pictures go through its renderer.
    const double turn = angle;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    Uint32 format = 0;
    return static_cast<int>(turn / 90) != turn / 90 && SDL_GetTextureScaleMode(picture, &scale) == 0 &&
           scale != SDL_ScaleModeNearest && SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr) == 0 &&
           SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888;
}

bool SdlRenderer::turnHere(SDL_Texture* picture, const SDL_Rect& src, const FittedKey& key, FittedPicture& made) {
    const double angle = key.angle;
    if (!turnsHere(picture, key.angle)) return false;
    SDL_Surface* pixels = pixelsOf(picture, key.picture);
    if (!pixels) return false;
    // Stretched first, as SDL stretches a picture before it turns it.
    SDL_Surface* stretched = pixels;
    const bool whole = src.x == 0 && src.y == 0 && src.w == pixels->w && src.h == pixels->h;
    if (!whole || src.w != key.w || src.h != key.h) {
        stretched = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect to{0, 0, key.w, key.h};
        const bool done = stretched && (src.w == key.w && src.h == key.h ? SDL_BlitSurface(pixels, &src, stretched, &to)
                                                                          : SDL_SoftStretchLinear(pixels, &src, stretched, &to)) == 0;
        if (!done) {
            SDL_FreeSurface(stretched);
            return false;
        }
    }
    const SDL_FPoint center{key.pivotX, key.pivotY};
    const TurnPlan plan = turnPlan(key.w, key.h, angle, center);
    made.picture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, made.w, made.h);
    void* out = nullptr;
    int pitch = 0;
    if (made.picture && SDL_LockTexture(made.picture, nullptr, &out, &pitch) == 0) {
        auto* bytes = static_cast<Uint8*>(out);
        std::memset(bytes, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(made.h));
        // The room's corner in the fitted picture, and the part of the room inside it.
        const int ox = plan.room.x - made.x, oy = plan.room.y - made.y;
        const int x0 = std::max(0, -ox), y0 = std::max(0, -oy);
        const int x1 = std::min(plan.room.w, made.w - ox), y1 = std::min(plan.room.h, made.h - oy);
        std::vector<std::pair<int, int>> seen(static_cast<std::size_t>(std::max(0, y1 - y0)));
        if (x1 > x0 && y1 > y0)
            turnSmoothly(*stretched, plan, center, bytes + static_cast<std::ptrdiff_t>(oy + y0) * pitch + (ox + x0) * 4, pitch,
                         {x0, y0, x1 - x0, y1 - y0}, seen.data());
        // Each band's columns with some alpha, from the fitted picture's corner; empty bands none.
        made.bands.assign(static_cast<std::size_t>((made.h + kBandRows - 1) / kBandRows), {0, 0});
        for (std::size_t row = 0; row < seen.size(); ++row) {
            const auto [first, last] = seen[row];
            if (first >= last) continue;
            auto& band = made.bands[static_cast<std::size_t>(oy + y0 + static_cast<int>(row)) / kBandRows];
            const int from = ox + x0 + first, to = ox + x0 + last;
            band = band.first < band.second ? std::pair{std::min(band.first, from), std::max(band.second, to)} : std::pair{from, to};
        }
        SDL_UnlockTexture(made.picture);
        SDL_SetTextureBlendMode(made.picture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_DestroyTexture(made.picture);
        made.picture = nullptr;
    }
    if (stretched != pixels) SDL_FreeSurface(stretched);
    return made.picture != nullptr;
}

SDL_Surface* SdlRenderer::pixelsOf(SDL_Texture* picture, std::uint64_t serial) {
    if (auto it = turnedPixels_.find(serial); it != turnedPixels_.end()) {
        it->second.lastUsed = frameCount_;
        return it->second.pixels;
    }
    // Read back from the texture once, through a target of its size, in the order of the pixels SDL turns: its
    // stretch and turn work on each channel alike, so the same values come out in any order of four 8-bit
    // channels (turnsHere).
    int w = 0, h = 0;
    SDL_Renderer* r = renderer_.get();
    SDL_Surface* pixels = nullptr;
    if (SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) == 0) {
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool read = false;
        if (target && pixels && SDL_SetRenderTarget(r, target) == 0) {
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(picture, 255, 255, 255);
            SDL_SetTextureAlphaMod(picture, 255);
            read = SDL_RenderCopy(r, picture, nullptr, nullptr) == 0 &&
                   SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
            SDL_SetRenderTarget(r, nullptr);
        }
        SDL_DestroyTexture(target);
        if (!read) {
            SDL_FreeSurface(pixels);
            pixels = nullptr;
        }
    }
    if (pixels) SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    // None is remembered too, so that a picture that cannot be read is not tried at every turn.
    turnedPixels_[serial] = {pixels, frameCount_};
    return pixels;
}

void SdlRenderer::drawNineSlice(SDL_Texture* texture, std::uint64_t serial, int texW, int texH, const engine::Quad& quad,
                                engine::Color tint) {
    // The border never takes more than half the picture, nor more than half the quad on screen.
    const int b = static_cast<int>(std::lround(std::min({quad.border, texW / 2.0f, texH / 2.0f})));
    const float s = std::min({b * quad.borderScale, quad.dst.w / 2, quad.dst.h / 2});
    const int srcX[4] = {0, b, texW - b, texW}, srcY[4] = {0, b, texH - b, texH};
    const engine::Rect& d = quad.dst;
    // Each cut between two pieces is rounded once to a whole pixel and both pieces end on it: pieces placed at
    // fractions of a pixel are cut down to whole pixels one by one when they are drawn, which left a pixel
    // line of whatever lies behind between them at most window sizes.
    const float dstX[4] = {std::round(d.x), std::round(d.x + s), std::round(d.x + d.w - s), std::round(d.x + d.w)};
    const float dstY[4] = {std::round(d.y), std::round(d.y + s), std::round(d.y + d.h - s), std::round(d.y + d.h)};
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, channel(tint.a));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            const SDL_FRect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            // Every piece turns about the quad's own pivot so the pieces stay joined.
            const SDL_FPoint pivot{d.x + quad.pivot.x - dst.x, d.y + quad.pivot.y - dst.y};
            if (keepsFrame_) {
                drawFitted(texture, serial, &src, {dst.x, dst.y, dst.w, dst.h}, quad.angle, {pivot.x, pivot.y}, tint);
                continue;
            }
            SDL_RenderCopyExF(renderer_.get(), texture, &src, &dst, quad.angle, &pivot, SDL_FLIP_NONE);
        }
}

SDL_Texture* SdlRenderer::textTexture(const std::string& file, std::string_view utf8, int size, int wrap, int hAlign) {
    TextKey key{file, std::string(utf8), size, wrap, hAlign};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frameCount_;
        return it->second.texture;
    }
    TTF_Font* font = fontAt(file, size);
    if (!font) return nullptr;
    fontEngine_->setWrappedAlign(font, hAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                     : TTF_WRAPPED_ALIGN_RIGHT);
    // Drawn in white and tinted when copied, so a colour change needs no new picture.
    const std::string& text = std::get<1>(key);
    SDL_Surface* lines = fontEngine_->renderBlendedWrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    SDL_Texture* texture = lines ? SDL_CreateTextureFromSurface(renderer_.get(), lines) : nullptr;
    SDL_FreeSurface(lines);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        engine::log::write("render: cannot draw text \"" + text + "\" with " + file + " at " + std::to_string(size) +
                           " px: " + SDL_GetError());
    }
    texts_[std::move(key)] = {texture, frameCount_};
    return texture;
}

std::optional<SdlRenderer::PlacedText> SdlRenderer::placeText(const engine::Font* font, std::string_view utf8, float pixelSize,
                                                             engine::Rect box, engine::TextAlign align) {
    const auto* ours = dynamic_cast<const SdlFont*>(font);
    if (!ours || !fontEngine_ || !(pixelSize >= 1) || !(box.w > 0) || !near(box.x) || !near(box.y) || !near(box.w) || !near(box.h))
        return std::nullopt;
    if (utf8.size() > engine::kMaxTextBytes) {
        if (!longTextLogged_)
            engine::log::write("render: a text of " + std::to_string(utf8.size()) + " bytes is drawn cut to " +
                               std::to_string(engine::kMaxTextBytes));
        longTextLogged_ = true;
        utf8 = engine::cutText(utf8, engine::kMaxTextBytes);
    }
    if (utf8.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    const int index = static_cast<int>(align);
    const int col = index % 3, row = index / 3;  // left, centre, right; upper, middle, lower
    const int size = static_cast<int>(std::lround(std::min(pixelSize, 1024.0f)));
    const int wrap = static_cast<int>(std::min(box.w, static_cast<float>(kLargestSide)));
    SDL_Texture* texture = textTexture(ours->file, utf8, size, wrap, col);
    if (!texture) return std::nullopt;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float x = box.x + (box.w - static_cast<float>(w)) * static_cast<float>(col) / 2.0f;
    const float y = box.y + (box.h - static_cast<float>(h)) * static_cast<float>(row) / 2.0f;
    // Whole pixels keep the glyphs sharp.
    return PlacedText{texture, {std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)}};
}

engine::Rect SdlRenderer::textBounds(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box,
                                     engine::TextAlign align) {
    const auto placed = placeText(font, utf8, pixelSize, box, align);
    return placed ? placed->at : engine::Rect{};
}

void SdlRenderer::drawText(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box,
                           engine::TextAlign align, engine::Color color) {
    if (color.a <= 0) return;
    const auto placed = placeText(font, utf8, pixelSize, box, align);
    if (!placed) return;
    drawKept();
    SDL_SetTextureColorMod(placed->texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(placed->texture, channel(color.a));
    const SDL_FRect dst{placed->at.x, placed->at.y, placed->at.w, placed->at.h};
    SDL_RenderCopyF(renderer_.get(), placed->texture, nullptr, &dst);
}

void SdlRenderer::endFrame() {
    SDL_Renderer* r = renderer_.get();
    drawKept();
    if (++frameCount_ % kSweepEvery == 0) {
        ahead_ = {};
        letGo(texts_, frameCount_, kTextKeepFrames, [](const TextEntry& t) {
            SDL_DestroyTexture(t.texture);
            return true;
        });
        letGo(fitted_, frameCount_, kFittedKeepFrames, [](const FittedPicture& f) {
            SDL_DestroyTexture(f.picture);
            return true;
        });
        letGo(turnedPixels_, frameCount_, kFittedKeepFrames, [](const TurnedPixels& t) {
            SDL_FreeSurface(t.pixels);
            return true;
        });
        // A font that failed stays remembered so it is reported once.
        letGo(fonts_, frameCount_, kFontKeepFrames, [this](const FontEntry& f) {
            if (f.font) fontEngine_->closeFont(f.font);
            return f.font != nullptr;
        });
    }
    if (!window_) {
        SDL_RenderFlush(r);
    } else if (!areas_.empty() || kOnAPage) {
        // Only the repainted areas go to the window; the rest of it still shows the last frame. A page's canvas
        // takes a frame drawn whole the same way, as one area.
        SDL_RenderFlush(r);
#ifdef __EMSCRIPTEN__
        if (const SDL_Surface* shown = frame()) web::showOnCanvas(*shown, areas_.data(), areas_.size());
#else
        if (SDL_UpdateWindowSurfaceRects(window_, areas_.data(), static_cast<int>(areas_.size())) != 0)
            engine::log::write(std::string("render: cannot show the frame: ") + SDL_GetError());
#endif
    } else {
        SDL_RenderPresent(r);
    }
    repainted_ = areas_.size();
    areas_.clear();
}

void SdlRenderer::setIcon(const std::string& file) {
    if (!window_) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        engine::log::write("render: cannot load the window icon " + file + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool SdlRenderer::savePng(const std::string& file) {
    drawKept();
    SDL_Renderer* r = renderer_.get();
    const PixelSize size = outputSize();
    // Read as plain RGB: a screenshot has no see-through parts.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.w), std::max(1, size.h), 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    std::string reason = ok ? "" : SDL_GetError();
    if (ok) {
        // Written through a file of our own: only its close tells that the whole picture is on disk.
        FILE* out = std::fopen(file.c_str(), "wb");
        SDL_RWops* to = out ? SDL_RWFromFP(out, SDL_FALSE) : nullptr;
        if (!to || IMG_SavePNG_RW(shot, to, 1) != 0) {
            ok = false;
            reason = to ? IMG_GetError() : std::strerror(errno);
        }
        if (out) {
            const bool failed = std::ferror(out) != 0;
            if ((std::fclose(out) != 0 || failed) && ok) {
                ok = false;
                reason = std::strerror(errno);
            }
        }
    }
    SDL_FreeSurface(shot);
    if (!ok) engine::log::write("shot: cannot write " + file + ": " + reason);
    return ok;
}

}  // namespace platform
