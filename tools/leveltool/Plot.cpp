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

}  // namespace leveltool
