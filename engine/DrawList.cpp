/*
 * Records quads, texts and cuts as commands in call order and plays them back on a renderer, whole
 * or in part. A cut holds for the commands after it until the next one, so a partial replay has to
 * issue cuts that lie outside the part it draws.
 */
#include "engine/DrawList.h"

#include <algorithm>

#include "engine/FrameAreas.h"

namespace engine {

void DrawList::quad(std::shared_ptr<Texture> texture, const Quad& q, Color tint) {
    DrawCommand c;
    c.texture = std::move(texture);
    c.quad = q;
    c.color = tint;
    commands.push_back(std::move(c));
}

void DrawList::text(std::shared_ptr<Font> font, std::string utf8, float pixelSize, Rect box, TextAlign align, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.font = std::move(font);
    c.text = std::move(utf8);
    c.pixelSize = pixelSize;
    c.box = box;
    c.align = align;
    c.color = color;
    commands.push_back(std::move(c));
}

void DrawList::clip(std::optional<Rect> rect) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clip;
    c.clip = rect;
    commands.push_back(std::move(c));
}

namespace {

void draw(RenderBackend& r, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Quad: r.drawQuad(c.texture.get(), c.quad, c.color); break;
        case DrawCommand::Kind::Text: r.drawText(c.font.get(), c.text, c.pixelSize, c.box, c.align, c.color); break;
        case DrawCommand::Kind::Clip: r.setClip(c.clip); break;
    }
}

}  // namespace

void DrawList::replay(RenderBackend& r) const {
    for (const DrawCommand& c : commands) draw(r, c);
}

void DrawList::replay(RenderBackend& r, std::size_t from, std::size_t to) const {
    to = std::min(to, commands.size());
    // Looks backwards for the cut in force at `from`: with one at 2 and `from` at 5, i runs 4, 3,
    // 2 and stops. Testing before the decrement lets the unsigned index end at 0 without wrapping.
    // If there is none, the renderer's cut stays as it was.
    for (std::size_t i = std::min(from, to); i-- > 0;)
        if (commands[i].kind == DrawCommand::Kind::Clip) {
            draw(r, commands[i]);
            break;
        }
    for (std::size_t i = from; i < to; ++i) draw(r, commands[i]);
}

std::size_t DrawList::samePrefix(const DrawList& other) const {
    // The clear colour lies under the whole picture, so with another one no command counts as
    // shared.
    if (clear != other.clear) return 0;
    std::size_t n = 0;
    while (n < commands.size() && n < other.commands.size() && commands[n] == other.commands[n]) ++n;
    return n;
}

void DrawList::replay(RenderBackend& r, const std::vector<Rect>& reach, Rect area) const {
    // reach[i] belongs to commands[i], so the two must run in step; a cut is played without
    // looking at its rectangle.
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i].kind == DrawCommand::Kind::Clip || reaches(commands[i], reach[i], area)) draw(r, commands[i]);
}

}  // namespace engine
