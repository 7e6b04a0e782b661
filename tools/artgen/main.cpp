// artgen: draws every sprite of the game's sprite list into a folder of PNGs.
// Usage: artgen [--shrink] SPRITE_LIST OUTPUT_DIR REGULAR_FONT BOLD_FONT [SPRITE_NAME...]
// With names, only those sprites are drawn (handy while working on one picture). With --shrink the list names
// some of the sprites at a smaller size of the same shape, as a smaller screen draws them (the web build's
// list), and each is drawn as ever and then shrunk to it.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Art.h"

namespace artgen {

Fonts::~Fonts() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* Fonts::open(const std::string& path, int px) {
    auto key = std::make_pair(path, px);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font) {
        std::fprintf(stderr, "artgen: %s: cannot open the font at %d px: %s\n", path.c_str(), px, TTF_GetError());
        failed_ = true;
    }
    open_[key] = font;
    return font;
}

int Fonts::fit(bool isBold, const std::string& utf8, int px, float width) {
    for (; px > 8; px -= 2) {
        TTF_Font* font = isBold ? bold(px) : regular(px);
        if (!font || textSize({font, utf8}).x <= width) break;
    }
    return px;
}

// The sprite list: a name, a width and a height a line; blank lines and # comments skipped. None, after a
// message naming the file and line, when a line is not of that form or a name comes twice.
std::optional<std::vector<Listed>> readSpriteList(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "artgen: %s: cannot read the sprite list\n", file.c_str());
        return std::nullopt;
    }
    std::vector<Listed> out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        std::istringstream words(line);
        Listed s;
        std::string rest;
        if (!(words >> s.name >> s.w >> s.h) || (words >> rest) || s.w <= 0 || s.h <= 0) {
            std::fprintf(stderr, "artgen: %s:%d: expected \"name width height\"\n", file.c_str(), number);
            return std::nullopt;
        }
        for (const Listed& o : out)
            if (o.name == s.name) {
                std::fprintf(stderr, "artgen: %s:%d: %s is listed twice\n", file.c_str(), number, s.name.c_str());
                return std::nullopt;
            }
        out.push_back(s);
    }
    return out;
}

}  // namespace artgen

int main(int argc, char** argv) {
    using namespace artgen;
    const bool shrink = argc > 1 && std::string(argv[1]) == "--shrink";
    if (shrink) {
        --argc;
        ++argv;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: artgen [--shrink] SPRITE_LIST OUTPUT_DIR REGULAR_FONT BOLD_FONT [SPRITE_NAME...]\n");
        return 2;
    }
    const std::optional<std::vector<Listed>> listed = readSpriteList(argv[1]);
    if (!listed) return 1;
    const std::filesystem::path out = argv[2];
    std::vector<std::string> only(argv + 5, argv + argc);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: %s: cannot make the folder: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }

    int failures = 0;
    {
        Fonts fonts(argv[3], argv[4]);
        std::map<std::string, Sprite> drawn;
        for (auto list : {pieceSprites(), iconSprites(), promoSprites()})
            for (Sprite& s : list) drawn.emplace(s.name, std::move(s));
        for (const auto& entry : drawn) {
            // A plain reference: clang 14 lets no lambda capture a structured binding.
            const std::string& name = entry.first;
            if (!shrink && std::none_of(listed->begin(), listed->end(), [&](const Listed& l) { return l.name == name; })) {
                std::fprintf(stderr, "artgen: %s: drawn, but not in the sprite list %s\n", name.c_str(), argv[1]);
                ++failures;
            }
        }
        for (const Listed& l : *listed) {
            if (!only.empty() && std::find(only.begin(), only.end(), l.name) == only.end()) continue;
            const auto it = drawn.find(l.name);
            if (it == drawn.end()) {
                std::fprintf(stderr, "artgen: %s: in the sprite list, but nothing draws it\n", l.name.c_str());
                ++failures;
                continue;
            }
            Canvas c = it->second.draw(fonts);
            // Of the same shape within a pixel either way, and no larger.
            const bool fitsShrunk = l.w <= c.width() && l.h <= c.height() &&
                                    std::abs(l.w * c.height() - l.h * c.width()) <= std::max(c.width(), c.height());
            if (shrink && fitsShrunk && (l.w != c.width() || l.h != c.height())) c = c.shrunk(l.w, l.h);
            if (c.width() != l.w || c.height() != l.h) {
                std::fprintf(stderr, "artgen: %s: drawn at %dx%d, listed as %dx%d\n", l.name.c_str(), c.width(),
                             c.height(), l.w, l.h);
                ++failures;
                continue;
            }
            if (!c.save((out / (l.name + ".png")).string())) ++failures;
        }
        if (fonts.failed()) ++failures;
    }
    TTF_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
