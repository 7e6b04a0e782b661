#include "engine/DrawList.h"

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

void DrawList::replay(RenderBackend& r) const {
    for (const DrawCommand& c : commands) switch (c.kind) {
            case DrawCommand::Kind::Quad: r.drawQuad(c.texture.get(), c.quad, c.color); break;
            case DrawCommand::Kind::Text: r.drawText(c.font.get(), c.text, c.pixelSize, c.box, c.align, c.color); break;
            case DrawCommand::Kind::Clip: r.setClip(c.clip); break;
        }
}

}  // namespace engine
