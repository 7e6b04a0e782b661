#pragma once
// Draws the engine's frames with an SDL_Renderer, in a window or offscreen into a surface (headless runs and
// screenshots need no display). Every failure writes one log line and drawing goes on.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Platform.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct FontLibrary;

struct PixelSize {
    int w = 0, h = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// Pictures decoded on threads of their own before the window's renderer exists (the first screen's, while SDL
// starts): the renderer that takes them over (SdlRenderer::takeOver) gives each to the texture loaded from its
// file; what no texture has taken by the 60th frame is let go.
class PicturesAhead {
public:
    PicturesAhead();
    ~PicturesAhead();
    PicturesAhead(PicturesAhead&&) noexcept;
    PicturesAhead& operator=(PicturesAhead&&) noexcept;
    // Starts decoding `file` as loadTexture would; nothing where threads cannot be made.
    void start(const std::string& file);
    struct Pending;

private:
    friend class SdlRenderer;
    std::unique_ptr<Pending> pending_;
};

class SdlRenderer : public engine::RenderBackend {
public:
    // A resizable, high-DPI aware window titled "Linklight", whole and centred on the screen: `size` pixels
    // (shrunk to fit), or with size 0x0 a portrait window 80% of the usable height; filling the screen when
    // `fullscreen`. None, with a log line, when no window can be made.
    static std::unique_ptr<SdlRenderer> createWindow(PixelSize size, bool fullscreen = false);
    // Draws into a surface of exactly `size` pixels; needs no display.
    static std::unique_ptr<SdlRenderer> createOffscreen(PixelSize size);
    // The pictures decoded ahead are this window's to load.
    void takeOver(PicturesAhead ahead) { ahead_ = std::move(ahead); }
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<engine::Texture> loadTexture(const std::string& file) override;
    std::shared_ptr<engine::Font> loadFont(const std::string& file) override;
    void beginFrame(engine::Color clear) override;
    void setClip(std::optional<engine::Rect> clip) override;
    void drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Color tint) override;
    void settle(const engine::Texture* texture, engine::Quad& quad, engine::Color& tint) const override;
    engine::Rect opaqueCore(const engine::Texture* texture) const override;
    void drawText(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box,
                  engine::TextAlign align, engine::Color color) override;
    void endFrame() override;
    bool keepsFrame() const override { return keepsFrame_; }
    void beginArea(engine::Color clear, engine::Rect area) override;
    bool keepUnder() override;
    bool beginFromKept() override;
    engine::Rect textBounds(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box,
                            engine::TextAlign align) override;
    bool savePng(const std::string& file) override;

    // The size drawn at, in pixels (larger than the window's size in points on high-DPI screens).
    PixelSize outputSize() const;
    SDL_Window* window() const { return window_; }
    // Keeps the window at least `least` pixels (a smaller one grows, centred, as far as the screen lets it) and
    // lets the player shrink it no further; nothing for an offscreen surface.
    void keepAtLeast(PixelSize least);
    // The picture the window system shows for the window; a log line when the file cannot be read.
    void setIcon(const std::string& file);
    // Rendered texts kept for reuse; entries unused for a few hundred frames are dropped.
    std::size_t cachedTextCount() const { return texts_.size(); }
    // Pictures kept at the size and turn they are drawn at (drawing in software); those unused for a while go.
    std::size_t fittedPictureCount() const { return fitted_.size(); }
    // How many areas the last frame shown repainted; 0 when it was drawn whole.
    std::size_t repaintedAreas() const { return repainted_; }

private:
    SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);
#ifdef __EMSCRIPTEN__
    static std::unique_ptr<SdlRenderer> createCanvas(PixelSize size);
#endif
    const FontLibrary* fontEngine();
    TTF_Font* fontAt(const std::string& file, int size);
    SDL_Texture* textTexture(const std::string& file, std::string_view utf8, int size, int wrap, int hAlign);
    void drawNineSlice(SDL_Texture* texture, std::uint64_t serial, int texW, int texH, const engine::Quad& quad,
                       engine::Color tint);
    // Drawing in software stretches and turns a picture anew at each copy, however little of it the cut leaves,
    // so a picture is kept at the size and turn it is drawn at, ready to copy as it is.
    struct FittedKey {
        std::uint64_t picture = 0;  // the texture's serial (0: the white of solid quads)
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // the part of it drawn
        int w = 0, h = 0;
        float angle = 0, pivotX = 0, pivotY = 0;  // all 0 when straight
        friend auto operator<=>(const FittedKey&, const FittedKey&) = default;
    };
    struct FittedPicture {
        SDL_Texture* picture = nullptr;  // none: it could not be made, or not yet, and is fitted at each copy
        int x = 0, y = 0, w = 0, h = 0;  // where it lies from the quad's corner
        std::uint64_t lastUsed = 0;
        bool once = false;  // drawn once so, not fitted yet
        bool plainOnly = false;  // kept in the frame's own pixel format, for copies without a tint (fit)
        // Turned here: for each band of rows, the columns in which anything shows (none for an empty band).
        std::vector<std::pair<int, int>> bands{};
    };
    // Draws `part` of the picture (none: all of it) into `dst`, turned by `angle` about `pivot` (from dst's corner).
    // A blended fill of the tint, as a tinted opaque white picture would give.
    void fill(const SDL_Rect& at, engine::Color tint);
    // The pixels drawn into: the window's, or the offscreen surface.
    SDL_Surface* frame() const;
    // Draws what lies under the next thing drawn: the kept frame a frame began from, or an area's background.
    void drawKept();
    void drawFitted(SDL_Texture* picture, std::uint64_t serial, const SDL_Rect* part, engine::Rect dst, float angle,
                    engine::Vec2 pivot, engine::Color tint);
    FittedPicture fit(SDL_Texture* picture, const SDL_Rect& src, const FittedKey& key, bool plain);
    // Fits a turned picture by turning it here as SDL would (its renderer copies a see-through picture onto a
    // target in three blits and a turned mask, several times the turn itself); false when SDL must.
    bool turnHere(SDL_Texture* picture, const SDL_Rect& src, const FittedKey& key, FittedPicture& made);
    static bool turnsHere(SDL_Texture* picture, float angle);
    // A picture's own pixels, read back once while it is being turned; none when they cannot be read.
    SDL_Surface* pixelsOf(SDL_Texture* picture, std::uint64_t serial);
    // The rendered text drawText would copy and where; none when it draws nothing.
    struct PlacedText {
        SDL_Texture* texture = nullptr;
        engine::Rect at;
    };
    std::optional<PlacedText> placeText(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box,
                                        engine::TextAlign align);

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
    void* surfacePixels_ = nullptr;  // the offscreen surface's pixels, freed after it
    // Shared so textures handed out can tell whether the renderer that made them still exists.
    std::shared_ptr<SDL_Renderer> renderer_;
    SDL_Texture* white_ = nullptr;
    // Drawing in software: the frame stays in the window's (or surface's) pixels, and a frame may repaint
    // only the areas that changed, which alone then go to the screen.
    bool keepsFrame_ = false;
    std::vector<SDL_Rect> areas_;  // repainted this frame; the last one cuts what is drawn now
    std::size_t repainted_ = 0;
    // A copy of a frame part-way through (keepUnder), in the output's own pixel format so that it goes back in
    // one plain copy; whether a frame begun from it (beginFromKept) still waits for that copy (drawKept).
    SDL_Surface* kept_ = nullptr;
    bool keptPending_ = false;
    // The repainted area's background, still to fill before the next thing is drawn over it.
    bool areaFillPending_ = false;
    struct {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    } areaClear_;
    std::uint64_t frameCount_ = 0;
    std::map<std::string, std::weak_ptr<engine::Texture>> textures_;
    std::map<std::pair<std::string, int>, FontEntry> fonts_;
    std::map<TextKey, TextEntry> texts_;
    std::map<FittedKey, FittedPicture> fitted_;
    PicturesAhead ahead_;
    struct TurnedPixels {
        SDL_Surface* pixels = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::uint64_t, TurnedPixels> turnedPixels_;  // by picture serial
    std::uint64_t textureSerial_ = 0;
    // SDL2_ttf, started at the first font (its library loads meanwhile: platform/FontLibrary.h); none when it cannot start.
    const FontLibrary* fontEngine_ = nullptr;
    bool fontEngineTried_ = false;
    bool longTextLogged_ = false;  // a text past kMaxTextBytes is logged once
};

}  // namespace platform
