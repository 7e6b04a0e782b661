#pragma once
// Draws the engine's frames with an SDL_Renderer, in a window or offscreen into a surface (headless runs and
// screenshots need no display). Every failure writes one log line and drawing goes on.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/Platform.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct PixelSize {
    int w = 0, h = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

class SdlRenderer : public engine::RenderBackend {
public:
    // A resizable, high-DPI aware window titled "Linklight", whole and centred on the screen: `size` pixels
    // (shrunk to fit), or with size 0x0 a portrait window 80% of the usable height; filling the screen when
    // `fullscreen`. None, with a log line, when no window can be made.
    static std::unique_ptr<SdlRenderer> createWindow(PixelSize size, bool fullscreen = false);
    // Draws into a surface of exactly `size` pixels; needs no display.
    static std::unique_ptr<SdlRenderer> createOffscreen(PixelSize size);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<engine::Texture> loadTexture(const std::string& file) override;
    std::shared_ptr<engine::Font> loadFont(const std::string& file) override;
    void beginFrame(engine::Color clear) override;
    void setClip(std::optional<engine::Rect> clip) override;
    void drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Color tint) override;
    void drawText(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box,
                  engine::TextAlign align, engine::Color color) override;
    void endFrame() override;
    bool savePng(const std::string& file) override;

    // The size drawn at, in pixels (larger than the window's size in points on high-DPI screens).
    PixelSize outputSize() const;
    SDL_Window* window() const { return window_; }
    // The picture the window system shows for the window; a log line when the file cannot be read.
    void setIcon(const std::string& file);
    // Rendered texts kept for reuse; entries unused for a few hundred frames are dropped.
    std::size_t cachedTextCount() const { return texts_.size(); }

private:
    SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);
    TTF_Font* fontAt(const std::string& file, int size);
    SDL_Texture* textTexture(const std::string& file, std::string_view utf8, int size, int wrap, int hAlign);
    void drawNineSlice(SDL_Texture* texture, int texW, int texH, const engine::Quad& quad);

    struct TextEntry {
        SDL_Texture* texture = nullptr;  // none: this text could not be drawn
        std::uint64_t lastUsed = 0;
    };
    struct FontEntry {
        TTF_Font* font = nullptr;  // none: that file cannot be opened at that size
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, std::string, int, int, int>;  // font file, text, size, wrap, alignment

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    // Shared so textures handed out can tell whether the renderer that made them still exists.
    std::shared_ptr<SDL_Renderer> renderer_;
    SDL_Texture* white_ = nullptr;
    std::uint64_t frameCount_ = 0;
    std::map<std::string, std::weak_ptr<engine::Texture>> textures_;
    std::map<std::pair<std::string, int>, FontEntry> fonts_;
    std::map<TextKey, TextEntry> texts_;
    bool ttfReady_ = false;
};

}  // namespace platform
