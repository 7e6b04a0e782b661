#include "scenes/GameControls.h"

#include "services/TextLocalizer.h"
#include "services/Widgets.h"

namespace scenes::controls {

using engine::GameObject;
using engine::Vec2;

engine::GameObject& canvas(engine::Engine& e, const std::string& name, int sortOrder) { return widgets::canvas(e, name, sortOrder); }

engine::Text& label(engine::Engine& e, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
                    engine::Color colour, bool bold) {
    engine::Text& t = widgets::text(e, parent, name, "", {at.x, at.y, 0}, size, fontSize, colour);
    if (bold) t.font = e.resources().font("fonts/DejaVuSans-Bold");
    return t;
}

engine::Image& picture(engine::Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                       Vec2 size, engine::Color colour) {
    return widgets::image(e, parent, name, sprite.empty() ? "" : "graphic/sprites/" + sprite, size, colour, {at.x, at.y, 0});
}

engine::Button& button(engine::Engine& e, GameObject& parent, const std::string& name, Vec2 at, const ButtonLook& look,
                       std::function<void(GameObject&)> onClick) {
    engine::Image& face = picture(e, parent, name, "button", at, look.size, look.colour);
    face.border = 40;
    GameObject& o = face.gameObject();
    const float iconSize = look.size.y * 0.56f;
    const bool captioned = !look.captionKey.empty();
    if (!look.icon.empty()) {
        // Beside a caption the icon keeps to the left end; alone it sits in the middle.
        const float x = captioned ? -look.size.x / 2 + look.size.y * 0.52f : 0;
        picture(e, o, "icon", look.icon, {x, 2}, {iconSize, iconSize}, {1, 1, 1, 1}).raycastTarget = false;
    }
    if (captioned) {
        // Beside an icon the caption's box starts a few pixels right of the icon's edge (0.80 of the
        // height), so a long word centred in it never runs into the icon.
        const float left = look.icon.empty() ? 0 : look.size.y * 0.80f + 2;
        engine::Text& caption = label(e, o, "caption", {left / 2, 2}, {look.size.x - left - 12, look.size.y - 12},
                                      look.fontSize, {1, 1, 1, 1}, true);
        caption.text = look.captionKey;
        caption.gameObject().addComponent<TextLocalizer>(look.captionKey);
    }
    auto& b = o.addComponent<engine::Button>();
    b.onClick = std::move(onClick);
    return b;
}

}  // namespace scenes::controls
