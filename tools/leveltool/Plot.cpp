#include "tools/leveltool/Plot.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace leveltool {

namespace {

using F = PlotFrame;

const SDL_Color ink{40, 44, 52, 255}, grid{214, 218, 226, 255}, shade{243, 245, 250, 255}, mean{20, 24, 32, 255};

Uint32 mapped(SDL_Surface* s, SDL_Color c) { return SDL_MapRGB(s->format, c.r, c.g, c.b); }

void box(SDL_Surface* s, int x0, int y0, int x1, int y1, SDL_Color c) {  // inclusive corners
    SDL_Rect r{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1};
    SDL_FillRect(s, &r, mapped(s, c));
}

// A turned copy of a text picture, reading upwards, for the vertical axis label.
Surface turnedLeft(SDL_Surface* text) {
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, text->h, text->w, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    SDL_LockSurface(text);
    SDL_LockSurface(out.get());
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x) {
            const auto* from = static_cast<const Uint8*>(text->pixels) + y * text->pitch + x * 4;
            auto* to = static_cast<Uint8*>(out->pixels) + (text->w - 1 - x) * out->pitch + y * 4;
            std::copy(from, from + 4, to);
        }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(text);
    SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_BLEND);
    return out;
}

class Writer {
public:
    Writer(SDL_Surface* target, TTF_Font* font) : target_(target), font_(font) {}
    // Text with its top at y; align 0 left of x, 1 centred on x, 2 right of x.
    void text(const std::string& s, int x, int y, int align, SDL_Color c = ink, bool upwards = false) {
        Surface line(TTF_RenderUTF8_Blended(font_, s.c_str(), c));
        if (!line) return;
        if (upwards) line = turnedLeft(line.get());
        if (!line) return;
        SDL_Rect at{x - (align == 1 ? line->w / 2 : align == 2 ? line->w : 0), y, line->w, line->h};
        if (upwards) at.y = y - line->h / 2;
        SDL_BlitSurface(line.get(), nullptr, target_, &at);
    }

private:
    SDL_Surface* target_;
    TTF_Font* font_;
};

// SDL_ttf for the length of one drawing, unless someone else has it running already.
struct Ttf {
    Ttf() : started(TTF_WasInit() == 0 && TTF_Init() == 0), ok(started || TTF_WasInit() > 0) {}
    ~Ttf() {
        if (started) TTF_Quit();
    }
    bool started;
    bool ok;
};

}  // namespace

Surface drawDifficultyPlot(const std::vector<PlotLevel>& levels, int stretchLength, const std::string& fontFile,
                           std::string* error) {
    Ttf ttf;
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return Surface();
    };
    if (!ttf.ok) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(fontFile.c_str(), 18), TTF_CloseFont);
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> big(TTF_OpenFont(fontFile.c_str(), 26), TTF_CloseFont);
    if (!font || !big) return fail(fontFile + ": cannot open the font: " + TTF_GetError());
    Surface pic(SDL_CreateRGBSurfaceWithFormat(0, F::width, F::height, 24, SDL_PIXELFORMAT_RGB24));
    if (!pic) return fail(std::string("cannot make the picture: ") + SDL_GetError());
    SDL_Surface* s = pic.get();
    SDL_FillRect(s, nullptr, mapped(s, plotBackground));
    Writer write(s, font.get()), title(s, big.get());

    const int count = std::max<int>(1, static_cast<int>(levels.size()));
    const int stretch = std::max(1, stretchLength);
    double highest = 1;
    for (const PlotLevel& l : levels) highest = std::max({highest, l.bits, l.careful});
    const int yMax = static_cast<int>(std::ceil(highest));
    const int baseline = F::top + F::plotHeight;
    auto xOf = [&](int level) { return F::left + level * F::plotWidth / count; };
    auto yOf = [&](double bits) { return baseline - static_cast<int>(std::lround(bits / yMax * F::plotHeight)); };

    title.text("Linklight campaign: how hard each level is for a blind stroke (bars) and a careful player (dots)",
               F::width / 2, 16, 1);
    for (int st = 0; st * stretch < count; st += 2)
        box(s, xOf(st * stretch), F::top, xOf(std::min(count, (st + 1) * stretch)) - 1, baseline, shade);
    for (int v = 0; v <= yMax; ++v) {
        box(s, F::left, yOf(v), F::left + F::plotWidth, yOf(v), grid);
        char label[32];
        std::snprintf(label, sizeof label, v == 0 ? "0" : "%d (1 in %d)", v, 1 << v);
        write.text(label, F::left - 10, yOf(v) - 11, 2);
    }
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const int x0 = xOf(i), x1 = std::max(x0, xOf(i + 1) - 2);
        box(s, x0, yOf(std::max(0.0, levels[i].bits)), x1, baseline, levels[i].crossing ? plotBarCrossing : plotBarPlanar);
    }
    // The mean of each stretch: the step the curve climbs from stretch to stretch.
    for (int st = 0; st * stretch < count; ++st) {
        const int end = std::min(count, (st + 1) * stretch);
        double sum = 0;
        for (int i = st * stretch; i < end && i < static_cast<int>(levels.size()); ++i) sum += levels[i].bits;
        const int y = yOf(sum / (end - st * stretch));
        box(s, xOf(st * stretch), y - 1, xOf(end) - 1, y + 1, mean);
        box(s, xOf(st * stretch), baseline, xOf(st * stretch), baseline + 6, ink);
        write.text(std::to_string(st * stretch + 1), xOf(st * stretch), baseline + 8, 1);
    }
    // The careful-player measure, the one the campaign is ordered by, as a dot per level.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (levels[i].careful < 0) continue;
        const int x = (xOf(i) + std::max(xOf(i), xOf(i + 1) - 2)) / 2, y = yOf(levels[i].careful);
        box(s, x - 2, y - 2, x + 2, y + 2, plotCareful);
    }
    box(s, F::left, F::top, F::left, baseline, ink);
    box(s, F::left, baseline, F::left + F::plotWidth, baseline, ink);
    write.text("level", F::left + F::plotWidth / 2, baseline + 34, 1);
    write.text("bits: -log2 p_random (bars), careful measure (dots)", 24,
               F::top + F::plotHeight / 2, 0, ink, true);

    // Legend, under the axis label.
    const int ly = F::height - 50;
    int lx = F::left;
    auto swatch = [&](SDL_Color c, int h, const std::string& label) {
        box(s, lx, ly + 11 - h / 2, lx + 28, ly + 11 + h / 2, c);
        write.text(label, lx + 36, ly, 0);
        int w = 0;
        TTF_SizeUTF8(font.get(), label.c_str(), &w, nullptr);
        lx += 36 + w + 40;
    };
    swatch(plotBarPlanar, 16, "level, links do not cross");
    swatch(plotBarCrossing, 16, "level with crossing links");
    swatch(mean, 3, "mean bars of each stretch of " + std::to_string(stretch));
    bool anyCareful = false;
    for (const PlotLevel& l : levels) anyCareful = anyCareful || l.careful >= 0;
    if (anyCareful) swatch(plotCareful, 5, "careful player");
    return pic;
}

bool saveDifficultyPlot(const std::string& file, const std::vector<PlotLevel>& levels, int stretchLength,
                        const std::string& fontFile, std::string* error) {
    const Surface pic = drawDifficultyPlot(levels, stretchLength, fontFile, error);
    if (!pic) return false;
    if (IMG_SavePNG(pic.get(), file.c_str()) != 0) {
        if (error) *error = file + ": cannot write the PNG: " + IMG_GetError();
        return false;
    }
    return true;
}

namespace {

// A round-ended thick line, blended over the picture by its distance from each pixel (a soft edge of a pixel).
void thickLine(SDL_Surface* s, double ax, double ay, double bx, double by, double radius, SDL_Color c) {
    const int x0 = std::max(0, static_cast<int>(std::min(ax, bx) - radius - 1));
    const int x1 = std::min(s->w - 1, static_cast<int>(std::max(ax, bx) + radius + 1));
    const int y0 = std::max(0, static_cast<int>(std::min(ay, by) - radius - 1));
    const int y1 = std::min(s->h - 1, static_cast<int>(std::max(ay, by) + radius + 1));
    const double dx = bx - ax, dy = by - ay, len2 = std::max(1e-9, dx * dx + dy * dy);
    SDL_LockSurface(s);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0);
            const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
            const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            if (cover <= 0) continue;
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;  // RGB24: r, g, b in memory order
            p[0] = static_cast<Uint8>(p[0] + (c.r - p[0]) * cover);
            p[1] = static_cast<Uint8>(p[1] + (c.g - p[1]) * cover);
            p[2] = static_cast<Uint8>(p[2] + (c.b - p[2]) * cover);
        }
    SDL_UnlockSurface(s);
}

}  // namespace

bool saveContactSheet(const std::string& file, const std::vector<SheetLevel>& levels, const std::string& fontFile,
                      std::string* error) {
    Ttf ttf;
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!ttf.ok) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(fontFile.c_str(), 15), TTF_CloseFont);
    if (!font) return fail(fontFile + ": cannot open the font: " + TTF_GetError());
    constexpr int columns = 6, cell = 300, captionHeight = 44;
    const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
    Surface pic(SDL_CreateRGBSurfaceWithFormat(0, columns * cell, std::max(1, rows) * (cell + captionHeight), 24,
                                               SDL_PIXELFORMAT_RGB24));
    if (!pic) return fail(std::string("cannot make the picture: ") + SDL_GetError());
    SDL_Surface* s = pic.get();
    const SDL_Color board{24, 38, 59, 255}, link{120, 190, 255, 255}, node{240, 244, 250, 255};
    SDL_FillRect(s, nullptr, mapped(s, plotBackground));
    Writer write(s, font.get());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + captionHeight);
        box(s, cx + 6, cy + 6, cx + cell - 7, cy + cell - 7, board);
        // The board's 560 x 533.3 level units, as the play screen shows them, fitted into the cell.
        const SheetLevel& l = levels[i];
        if (l.nodes.empty()) continue;
        double minx = l.nodes[0].first, maxx = minx, miny = l.nodes[0].second, maxy = miny;
        for (const auto& [x, y] : l.nodes) {
            minx = std::min(minx, x), maxx = std::max(maxx, x);
            miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
        const double scale = (cell - 24) / 560.0;
        auto at = [&](int n) {
            const auto& [x, y] = l.nodes[static_cast<std::size_t>(n - 1)];
            return std::pair{cx + cell / 2.0 + (x - (minx + maxx) / 2) * scale, cy + cell / 2.0 - (y - (miny + maxy) / 2) * scale};
        };
        const int count = static_cast<int>(l.nodes.size());
        for (const auto& [a, b] : l.links) {
            if (a < 1 || b < 1 || a > count || b > count) continue;
            const auto [ax, ay] = at(a);
            const auto [bx, by] = at(b);
            thickLine(s, ax, ay, bx, by, 2.2, link);
        }
        for (int n = 1; n <= count; ++n) {
            const auto [x, y] = at(n);
            thickLine(s, x, y, x, y, 36.7 * scale, node);  // the node's press radius
        }
        const std::size_t cut = l.caption.find('\n');
        write.text(l.caption.substr(0, cut), cx + cell / 2, cy + cell - 2, 1);
        if (cut != std::string::npos) write.text(l.caption.substr(cut + 1), cx + cell / 2, cy + cell + 18, 1);
    }
    if (IMG_SavePNG(s, file.c_str()) != 0) return fail(file + ": cannot write the PNG: " + IMG_GetError());
    return true;
}

}  // namespace leveltool
