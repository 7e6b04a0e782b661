#pragma once
// Texts as they are drawn: a renderer that records every text with its font file, size and box, and a ruler
// that lays a text out in the game's typefaces the way the renderer does.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"

namespace texts {

// A renderer that draws nothing and remembers each text with the font file, size and box it was given.
class TextRecorder : public engine::RenderBackend {
public:
    struct FontFile : engine::Font {
        explicit FontFile(std::string f) : file(std::move(f)) {}
        std::string file;
    };
    struct Drawn {
        std::string file, text;
        int size = 0;
        engine::Rect box;
    };
    std::vector<Drawn> texts;

    std::shared_ptr<engine::Texture> loadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Font> loadFont(const std::string& file) override { return std::make_shared<FontFile>(file); }
    void beginFrame(engine::Color) override { texts.clear(); }
    void setClip(std::optional<engine::Rect>) override {}
    void drawQuad(const engine::Texture*, const engine::Quad&, engine::Color) override {}
    void drawText(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box, engine::TextAlign,
                  engine::Color) override {
        const auto* named = dynamic_cast<const FontFile*>(font);
        texts.push_back({named ? named->file : "", std::string(utf8), static_cast<int>(std::lround(pixelSize)), box});
    }
    void endFrame() override {}
    bool savePng(const std::string&) override { return true; }
};

// Lines of text as the game's renderer lays them out: the typefaces the game ships, wrapped at a width.
class Ruler {
public:
    Ruler() { ready_ = TTF_WasInit() > 0 || TTF_Init() == 0; }
    ~Ruler() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }
    Ruler(const Ruler&) = delete;
    Ruler& operator=(const Ruler&) = delete;
    bool ready() const { return ready_; }
    // How many lines `text` takes wrapped at `wrap` pixels, the way the renderer draws it; -1 when the font
    // cannot be opened or the text not drawn.
    int lines(const std::string& file, int size, const std::string& text, int wrap) {
        TTF_Font* font = at(file, size);
        if (!font) return -1;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (!drawn) return -1;
        const int count = static_cast<int>(std::lround(static_cast<double>(drawn->h) / TTF_FontLineSkip(font)));
        SDL_FreeSurface(drawn);
        return count;
    }
    // The height of `text` laid out at `wrap` pixels; -1 as above.
    int height(const std::string& file, int size, const std::string& text, int wrap) {
        const int n = lines(file, size, text, wrap);
        TTF_Font* font = at(file, size);
        return n < 0 || !font ? -1 : n * TTF_FontLineSkip(font);
    }
    int width(const std::string& file, int size, const std::string& line) {
        int w = -1, h = 0;
        TTF_Font* font = at(file, size);
        if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return -1;
        return w;
    }

private:
    TTF_Font* at(const std::string& file, int size) {
        auto [it, fresh] = fonts_.try_emplace({file, size}, nullptr);
        if (fresh) it->second = TTF_OpenFont(file.c_str(), size);
        return it->second;
    }
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Whether a drawn text takes as many lines as it was written with in its box; a failure gives each written
// line's width.
inline ::testing::AssertionResult keepsItsLines(Ruler& ruler, const TextRecorder::Drawn& drawn) {
    std::vector<std::string> written;
    std::istringstream lines(drawn.text);
    for (std::string line; std::getline(lines, line);) written.push_back(line);
    const int laidOut = ruler.lines(drawn.file, drawn.size, drawn.text, static_cast<int>(drawn.box.w));
    if (laidOut < 0) return ::testing::AssertionFailure() << drawn.file << ": " << TTF_GetError();
    if (laidOut == static_cast<int>(written.size())) return ::testing::AssertionSuccess();
    std::string widths;
    for (const std::string& line : written)
        widths += "\n  \"" + line + "\": " + std::to_string(ruler.width(drawn.file, drawn.size, line)) + " px";
    return ::testing::AssertionFailure() << laidOut << " lines, written in " << written.size() << ", at " << drawn.size
                                         << " px in a box " << drawn.box.w << " px wide:" << widths;
}

}  // namespace texts
