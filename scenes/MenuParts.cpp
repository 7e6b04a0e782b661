/*
 * Builds the parts of menu screens straight from the engine's components and the widgets helpers.
 * Sprite names come in short, such as "button", and get the "graphic/sprites/" folder here. The
 * parts differ in how they meet presses: pictures and the mask let them through, while a button's
 * own image is left able to take them.
 */
#include "scenes/MenuParts.h"

#include "engine/Physics.h"
#include "scenes/Look.h"
#include "scenes/MenuLook.h"
#include "services/TextLocalizer.h"
#include "services/Widgets.h"

namespace scenes::menu {

namespace {
// The sprites drawn as nine-slices, with their borders.
void nineSlice(engine::Image& img, const std::string& sprite) {
    // The match is on the short name, so callers pass "button" and not the full path. Any other
    // sprite keeps the border its image already has.
    if (sprite == "button") img.border = menu_look::kButtonBorder;
    if (sprite == "panel") img.border = menu_look::kPanelBorder;
}
}  // namespace

void camera(engine::Engine& e) {
    engine::GameObject& cam = e.create("menuCam");
    cam.setLocalPosition({0, 0, -10});
    auto& c = cam.addComponent<engine::Camera>();
    c.orthographicSize = look::kCameraHalfHeight;
    c.background = look::kBackground;
}

engine::GameObject& canvas(engine::Engine& e, const char* name) { return widgets::canvas(e, name, 0); }

engine::Image& image(engine::Engine& e, engine::GameObject& o, const std::string& sprite, engine::Vec2 size, engine::Color colour) {
    auto& img = o.addComponent<engine::Image>();
    img.sprite = e.resources().sprite("graphic/sprites/" + sprite);
    img.size = size;
    img.color = colour;
    nineSlice(img, sprite);
    return img;
}

engine::GameObject& picture(engine::Engine& e, const char* name, engine::GameObject& parent, const std::string& sprite,
                            engine::Vec2 size, engine::Vec3 at, engine::Color colour) {
    engine::Image& img = widgets::image(e, parent, name, "graphic/sprites/" + sprite, size, colour, at);
    // A picture laid over a button, such as its icon, must not take the press meant for the
    // button.
    img.raycastTarget = false;
    nineSlice(img, sprite);
    return img.gameObject();
}

engine::Text& label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 size, float fontSize,
                    engine::Color colour, bool bold, const std::string& key) {
    engine::Text& t = widgets::text(e, parent, name, "", {}, size, fontSize, colour);
    if (bold) t.font = e.resources().font("fonts/DejaVuSans-Bold");
    // The text starts empty. With a key the TextLocalizer supplies it; without one the caller has
    // to write it.
    if (!key.empty()) t.gameObject().addComponent<TextLocalizer>().key = key;
    return t;
}

engine::GameObject& button(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 size,
                           engine::Vec3 at, engine::Color colour, std::function<void(engine::GameObject&)> onClick) {
    engine::GameObject& o = e.create(name, &parent);
    o.setLocalPosition(at);
    // Made with image() and not picture(), which would turn off raycastTarget on the button's own
    // face.
    image(e, o, "button", size, colour);
    o.addComponent<engine::Button>().onClick = std::move(onClick);
    return o;
}

engine::Image& mask(engine::Engine& e, const char* name, engine::GameObject& parent) {
    // It starts fully opaque, so the screen stays black until something lowers the alpha.
    engine::Image& img = widgets::image(e, parent, name, "graphic/sprites/white", {engine::kCanvasWidth, engine::kCanvasHeight}, {0, 0, 0, 1});
    img.raycastTarget = false;
    return img;
}

}  // namespace scenes::menu
