/*
 * Each builder creates a named object, sets up one component on it and returns a reference for the
 * caller to adjust or parent further objects to.
 */
#include "services/Widgets.h"

namespace widgets {

engine::GameObject& canvas(engine::Engine& e, const std::string& name, int sortOrder) {
    engine::GameObject& root = e.create(name);
    root.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::Image& image(engine::Engine& e, engine::GameObject& parent, const std::string& name, const std::string& sprite, engine::Vec2 size,
                     engine::Color colour, engine::Vec3 at) {
    engine::GameObject& o = e.create(name, &parent);
    // The position is local, so `at` is an offset from the parent.
    o.setLocalPosition(at);
    auto& img = o.addComponent<engine::Image>();
    // An empty name skips the resource lookup and leaves the component's default sprite in place.
    if (!sprite.empty()) img.sprite = e.resources().sprite(sprite);
    img.size = size;
    img.color = colour;
    return img;
}

engine::Text& text(engine::Engine& e, engine::GameObject& parent, const std::string& name, const std::string& shown, engine::Vec3 at,
                   engine::Vec2 size, float fontSize, engine::Color colour, engine::TextAlign align) {
    engine::GameObject& o = e.create(name, &parent);
    o.setLocalPosition(at);
    auto& t = o.addComponent<engine::Text>();
    t.text = shown;
    t.size = size;
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = align;
    return t;
}

}  // namespace widgets
