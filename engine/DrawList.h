#pragma once
// One frame's drawing, kept as a list: the engine compares it with the frame last drawn and leaves a still
// screen alone, then hands it to the renderer in order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace engine {

struct DrawCommand {
    enum class Kind { Quad, Text, Clip };
    Kind kind = Kind::Quad;
    // Quad: the picture (none: solid), where, and the tint.
    std::shared_ptr<Texture> texture;
    Quad quad;
    Color color;
    // Text, in `box` with `color`.
    std::shared_ptr<Font> font;
    std::string text;
    float pixelSize = 0;
    Rect box;
    TextAlign align = TextAlign::UpperLeft;
    // Clip: what follows is cut to `clip`; none lifts the cut.
    std::optional<Rect> clip;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    Color clear{0, 0, 0, 1};
    std::vector<DrawCommand> commands;

    void quad(std::shared_ptr<Texture> texture, const Quad& quad, Color tint);
    void text(std::shared_ptr<Font> font, std::string text, float pixelSize, Rect box, TextAlign align, Color color);
    void clip(std::optional<Rect> rect);
    // Draws the commands between the renderer's beginFrame and endFrame (the caller calls those).
    void replay(RenderBackend& renderer) const;
    // Draws only the commands whose `reach` (one rectangle a command) meets `area`, and every cut.
    void replay(RenderBackend& renderer, const std::vector<Rect>& reach, Rect area) const;
    // Draws commands [from, to), under the last cut asked for before `from`.
    void replay(RenderBackend& renderer, std::size_t from, std::size_t to) const;
    // How many commands, from the first, this list shares with `other` (none when their clear colours differ).
    std::size_t samePrefix(const DrawList& other) const;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace engine
