#pragma once
// The difficulty plot of a level file: one bar per level, coloured by whether it has crossing links, the mean of
// each stretch as a line, with a title, axis labels and a legend. Drawn with SDL and SDL_ttf, saved by
// SDL_image.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

namespace leveltool {

struct PlotLevel {
    double bits = 0;  // the blind-stroke measure, -log2(p_random)
    bool crossing = false;
    double careful = -1;  // the careful-player measure the campaign is ordered by; drawn as a dot when 0 or more
};

// DejaVu Sans from fonts-dejavu-core, which the build installs for the game anyway.
inline const char* const defaultPlotFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Where things land on the picture, so that a reader (or a test) can find a level's bar.
struct PlotFrame {
    static constexpr int width = 1280, height = 640;
    static constexpr int left = 170, right = 40, top = 64, bottom = 150;
    static constexpr int plotWidth = width - left - right;
    static constexpr int plotHeight = height - top - bottom;
};

// The plot as a 24-bit picture; none, with *error set, when the font cannot be opened.
Surface drawDifficultyPlot(const std::vector<PlotLevel>& levels, int stretchLength, const std::string& fontFile,
                           std::string* error);
// The same, written to a PNG file.
bool saveDifficultyPlot(const std::string& file, const std::vector<PlotLevel>& levels, int stretchLength,
                        const std::string& fontFile, std::string* error);

// A contact sheet: each level's drawing in a cell of its own, six to a row, captioned.
struct SheetLevel {
    std::vector<std::pair<double, double>> nodes;  // level units, y up
    std::vector<std::pair<int, int>> links;        // 1-based node numbers
    std::string caption;  // one or two lines
};
bool saveContactSheet(const std::string& file, const std::vector<SheetLevel>& levels, const std::string& fontFile,
                      std::string* error);

// The colours of the bars, for the legend and for readers of the picture.
inline constexpr SDL_Color plotBarPlanar{96, 156, 220, 255};
inline constexpr SDL_Color plotBarCrossing{232, 140, 40, 255};
inline constexpr SDL_Color plotBackground{255, 255, 255, 255};
inline constexpr SDL_Color plotCareful{196, 30, 58, 255};

}  // namespace leveltool
