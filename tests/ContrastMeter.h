#pragma once
// Every text of a frame against what lies behind it, measured on screenshots: a renderer that draws through
// the game's own SDL renderer and remembers each text it was given; the frame is drawn once with its texts
// and once without, and each text's ink (the pixels its drawing changed) is compared with the same pixels of
// the bare frame, by the contrast ratio of their relative luminances (WCAG 2: at least 4.5:1 for text).
// Texts a later see-through quad over the whole frame dims (a dialog's or a panel's backdrop) are
// the screen behind a dialog, not texts to read, and are left out.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PngPicture.h"
#include "engine/Engine.h"
#include "platform/SdlRenderer.h"

namespace contrast {

class InkRecorder : public engine::RenderBackend {
public:
    struct Drawn {
        std::string text;
        float size = 0;
        engine::Rect box;     // where the renderer says the text lands
        bool behind = false;  // a backdrop over the whole frame was drawn after it
    };
    explicit InkRecorder(platform::SdlRenderer& inner) : inner_(inner) {}
    bool withoutTexts = false;
    std::vector<Drawn> texts;  // of the last frame drawn with its texts

    std::shared_ptr<engine::Texture> loadTexture(const std::string& f) override { return inner_.loadTexture(f); }
    std::shared_ptr<engine::Font> loadFont(const std::string& f) override { return inner_.loadFont(f); }
    void beginFrame(engine::Color clear) override {
        if (!withoutTexts) texts.clear();
        inner_.beginFrame(clear);
    }
    void setClip(std::optional<engine::Rect> clip) override { inner_.setClip(clip); }
    void drawQuad(const engine::Texture* t, const engine::Quad& q, engine::Color tint) override {
        const platform::PixelSize out = inner_.outputSize();
        if (!withoutTexts && tint.a > 0.2f && tint.a < 1 && q.dst.x <= 0 && q.dst.y <= 0 && q.dst.x + q.dst.w >= out.w && q.dst.y + q.dst.h >= out.h)
            for (Drawn& d : texts) d.behind = true;
        inner_.drawQuad(t, q, tint);
    }
    void drawText(const engine::Font* font, std::string_view utf8, float size, engine::Rect box, engine::TextAlign align,
                  engine::Color colour) override {
        if (withoutTexts) return;
        texts.push_back({std::string(utf8), size, inner_.textBounds(font, utf8, size, box, align)});
        inner_.drawText(font, utf8, size, box, align, colour);
    }
    void endFrame() override { inner_.endFrame(); }
    // Every frame is drawn whole, so the bare frame holds nothing of the texts.
    bool keepsFrame() const override { return false; }
    engine::Rect textBounds(const engine::Font* font, std::string_view utf8, float size, engine::Rect box,
                            engine::TextAlign align) override {
        return inner_.textBounds(font, utf8, size, box, align);
    }
    bool savePng(const std::string& file) override { return inner_.savePng(file); }

private:
    platform::SdlRenderer& inner_;
};

inline double luminance(Rgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double ratio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measured {
    std::string text;
    float size = 0;
    double ratio = 0;  // of the text's glyph cores against the same pixels of the bare frame
    int ink = 0;       // pixels the text's drawing changed
};

// Draws the engine's current frame with and without its texts and measures each text drawn (texts whose
// drawing changed fewer than a few pixels, being covered or cut away, are not listed).
inline std::vector<Measured> measure(engine::Engine& e, InkRecorder& recorder, const std::filesystem::path& folder) {
    const auto shot = [&](bool bare, const char* name) {
        recorder.withoutTexts = bare;
        e.render(true);
        recorder.savePng((folder / name).string());
        recorder.withoutTexts = false;
        return readPng(folder / name);
    };
    const Picture full = shot(false, "full.png");
    const Picture bare = shot(true, "bare.png");
    std::vector<Measured> out;
    if (full.w != bare.w || full.h != bare.h || full.w == 0) return out;
    for (const InkRecorder::Drawn& t : recorder.texts) {
        if (t.behind) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(t.box.x))), y0 = std::max(0, static_cast<int>(std::floor(t.box.y)));
        const int x1 = std::min(full.w, static_cast<int>(std::ceil(t.box.x + t.box.w)));
        const int y1 = std::min(full.h, static_cast<int>(std::ceil(t.box.y + t.box.h)));
        std::vector<double> ratios;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb a = full.at(x, y), b = bare.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ratios.push_back(ratio(a, b));
            }
        if (ratios.size() < 8) continue;
        // The glyphs' cores, not their soft edges: the contrast most of the ink reaches.
        std::sort(ratios.begin(), ratios.end());
        out.push_back({t.text, t.size, ratios[ratios.size() * 3 / 4], static_cast<int>(ratios.size())});
    }
    return out;
}

}  // namespace contrast
