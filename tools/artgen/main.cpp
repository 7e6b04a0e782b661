// artgen: draws every sprite of the game into a folder of PNGs.
// Usage: artgen OUTPUT_DIR REGULAR_FONT BOLD_FONT [SPRITE_NAME...]
// With names, only those sprites are drawn (handy while working on one picture).
#include <algorithm>
#include <cstdio>
#include <filesystem>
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

}  // namespace artgen

int main(int argc, char** argv) {
    using namespace artgen;
    if (argc < 4) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR REGULAR_FONT BOLD_FONT [SPRITE_NAME...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::vector<std::string> only(argv + 4, argv + argc);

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
        Fonts fonts(argv[2], argv[3]);
        std::vector<Sprite> all = pieceSprites();
        for (auto list : {iconSprites(), promoSprites()}) all.insert(all.end(), list.begin(), list.end());
        for (const Sprite& s : all) {
            if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
            Canvas c = s.draw(fonts);
            if (c.width() != s.w || c.height() != s.h) {
                std::fprintf(stderr, "artgen: %s: drawn at %dx%d, expected %dx%d\n", s.name.c_str(), c.width(),
                             c.height(), s.w, s.h);
                ++failures;
                continue;
            }
            if (!c.save((out / (s.name + ".png")).string())) ++failures;
        }
        if (fonts.failed()) ++failures;
    }
    TTF_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
