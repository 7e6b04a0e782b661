/*
 * Builds the parts of a screen as engine objects with components and returns references to them
 * for the caller to adjust. Builders that make a child start from placed(), then add an image or a
 * text; button(), iconButton() and textField() are put together from the simpler ones. Parts are
 * added in drawing order, so a face comes before the icon and caption on it. The contrast and text
 * scale given to the constructor are applied here, in the canvas, ground, face and label builders.
 */
#include "ui/Kit.h"

#include "engine/Physics.h"
#include "ui/Layers.h"
#include "ui/Outlines.h"

namespace ui {

using engine::GameObject;
using engine::Vec2;

namespace {

// The rim "button_edge" shares the button's border, so both keep the same corners when stretched
// to one size. Any name not listed gets 0, and a new sliced picture needs its line here.
float nineSliceBorder(const std::string& sprite) {
    if (sprite == "button" || sprite == "button_edge") return Theme::buttonBorder;
    if (sprite == "panel") return Theme::panelBorder;
    if (sprite == "focus_ring") return Theme::focusRingBorder;
    return 0;
}

GameObject& placed(engine::Engine& e, GameObject& parent, const std::string& name, Vec2 at) {
    GameObject& o = e.create(name, &parent);
    o.setLocalPosition({at.x, at.y, 0});
    return o;
}

}  // namespace

engine::Camera& Kit::camera(const std::string& name) const {
    GameObject& o = e_.create(name);
    o.setLocalPosition({0, 0, -10});
    auto& c = o.addComponent<engine::Camera>();
    c.orthographicSize = Theme::cameraHalfHeight;
    c.background = Theme::background;
    return c;
}

GameObject& Kit::canvas(const std::string& name, int layer) const {
    GameObject& root = e_.create(name);
    root.addComponent<engine::Canvas>().sortOrder = layer;
    // It goes on the root because its walk starts at its own object and covers what is built
    // below.
    if (highContrast_) root.addComponent<StrongOutlines>();
    return root;
}

GameObject& Kit::group(GameObject& parent, const std::string& name, Vec2 at) const { return placed(e_, parent, name, at); }

engine::Image& Kit::image(GameObject& o, const std::string& sprite, Vec2 size, engine::Color colour) const {
    auto& img = o.addComponent<engine::Image>();
    // With no name the sprite stays unset and the colour alone fills the rectangle, as shade() and
    // the high contrast ground use it.
    if (!sprite.empty()) img.sprite = e_.resources().sprite(Theme::spritePath(sprite));
    img.size = size;
    img.color = colour;
    img.border = nineSliceBorder(sprite);
    return img;
}

engine::Image& Kit::picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                            engine::Color colour) const {
    engine::Image& img = image(placed(e_, parent, name, at), sprite, size, colour);
    // This is what sets a picture apart from a face or a shade, which are built by image()
    // directly and keep the engine's setting. Without it an icon or a rim would catch the press
    // meant for the button under it.
    img.raycastTarget = false;
    return img;
}

engine::Image& Kit::panel(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) const {
    return picture(parent, name, "panel", at, size);
}

engine::Image& Kit::background(GameObject& parent) const {
    const Vec2 whole{engine::kCanvasWidth, engine::kCanvasHeight};
    return highContrast_ ? picture(parent, "bg", "", {}, whole, Theme::background)
                         : picture(parent, "bg", std::string(kBackground), {}, whole);
}

engine::Image& Kit::face(GameObject& o, const Face& face) const {
    engine::Image& img = image(o, face.sprite, face.size, face.colour);
    // The button shapes carry the rim; a card, a dot or a clear press area is no control to outline.
    const bool round = face.sprite == "button_round";
    // The rim must be a direct child named "outline", since StrongOutlines looks it up by that
    // name to lift it over a switch's "on" picture. It is made here, before the caller adds other
    // parts, so those are drawn over it.
    if (highContrast_ && (round || face.sprite == "button" || face.sprite == "level_button"))
        picture(o, "outline", round ? "round_edge" : "button_edge", {}, face.size, Theme::outline);
    return img;
}

engine::Image& Kit::shade(GameObject& parent, const std::string& name, engine::Color colour) const {
    return image(placed(e_, parent, name, {}), "", {engine::kCanvasWidth, engine::kCanvasHeight}, colour);
}

engine::Image& Kit::mask(GameObject& parent, const std::string& name) const {
    GameObject& o = placed(e_, parent, name, {});
    auto& layer = o.addComponent<engine::Canvas>();
    layer.sortOrder = Layers::fade;
    // Lets this nested canvas sort by its own layer and not by that of the canvas it is made
    // under.
    layer.overrideSorting = true;
    engine::Image& img = image(o, "white", {engine::kCanvasWidth, engine::kCanvasHeight}, Theme::black);
    img.raycastTarget = false;  // presses during a fade still reach the buttons, whose handlers drop the move
    return img;
}

engine::Text& Kit::label(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const TextStyle& style,
                         const std::string& key) const {
    auto& t = placed(e_, parent, name, at).addComponent<engine::Text>();
    // A larger text takes a taller box, so a line that fits at its own size still does; the width stays, so
    // the rows keep their places.
    t.size = {size.x, size.y * textScale_};
    t.fontSize = style.size * textScale_;
    t.color = style.colour;
    t.alignment = style.align;
    if (style.font == Font::bold) t.font = e_.resources().font(std::string(Theme::boldFont));
    // The key itself is set first, so a kit made without a localizer still shows something.
    if (!key.empty()) {
        t.text = key;
        if (localize_) localize_(t, key);
    }
    return t;
}

engine::Button& Kit::button(GameObject& parent, const std::string& name, Vec2 at, const Face& look, OnClick onClick) const {
    GameObject& o = placed(e_, parent, name, at);
    face(o, look);
    auto& b = o.addComponent<engine::Button>();
    b.onClick = std::move(onClick);
    return b;
}

TextField& Kit::textField(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const TextStyle& style,
                          const std::string& placeholderKey) const {
    GameObject& o = placed(e_, parent, name, at);
    face(o, {size, Theme::slateDark});
    auto& field = o.addComponent<TextField>();
    // Leaves 20 units free at each side and 12 above and below, before label() scales the height.
    // Both labels share this box, as the field shows one of them at a time.
    const Vec2 inside{size.x - 40, size.y - 24};
    field.label = engine::Ref<engine::Text>(&label(o, "typed", {}, inside, style));
    TextStyle quiet = style;
    quiet.colour = Theme::menuMuted;
    field.placeholder = engine::Ref<engine::Text>(&label(o, "placeholder", {}, inside, quiet, placeholderKey));
    return field;
}

// Sizes and offsets are fractions of the button's height, so the layout holds its proportions
// whatever the width. The icon's place and the caption's left edge belong together: change one
// fraction and the other must follow, for normal and for large text.
engine::Button& Kit::iconButton(GameObject& parent, const std::string& name, Vec2 at, const ButtonLook& look,
                               OnClick onClick) const {
    engine::Button& b = button(parent, name, at, Face{look.size, look.colour}, std::move(onClick));
    GameObject& o = b.gameObject();
    // Large text takes some of the icon's room for the caption.
    const bool large = textScale_ > 1;
    const float iconSize = look.size.y * (large ? 0.44f : 0.56f);
    const bool captioned = !look.captionKey.empty();
    if (!look.icon.empty()) {
        // Beside a caption the icon keeps to the left end; alone it sits in the middle.
        const float x = captioned ? -look.size.x / 2 + look.size.y * (large ? 0.42f : 0.52f) : 0;
        picture(o, "icon", look.icon, {x, 2}, {iconSize, iconSize});
    }
    if (captioned) {
        // Beside an icon the caption's box starts a few pixels right of the icon's edge (0.80 of the
        // height), so a long word centred in it never runs into the icon.
        const float left = look.icon.empty() ? 0 : look.size.y * (large ? 0.62f : 0.80f) + 2;
        // The box is centred at left / 2 because its left side gives up `left` and both ends keep
        // 6 units. For a 240 by 96 button at normal text size with an icon, left is 78.8, so the
        // box is 149.2 wide about 39.4 and runs from -35.2 to 114, while the icon ends at -43.2.
        // With no icon left is 0 and the caption is centred on the button.
        label(o, "caption", {left / 2, 2}, {look.size.x - left - 12, look.size.y - 12}, {look.fontSize, Theme::white, Font::bold},
              look.captionKey);
    }
    return b;
}

engine::Toggle& Kit::toggle(GameObject& o, GameObject& on, std::function<void(engine::Toggle&)> onChange) const {
    auto& t = o.addComponent<engine::Toggle>();
    // The switch holds a reference to `on`, which the caller has already built; nothing is created
    // for it here.
    t.graphic = engine::Ref<GameObject>(&on);
    t.onValueChanged = std::move(onChange);
    return t;
}

engine::GridLayout& Kit::grid(GameObject& o, int columns, Vec2 cell) const {
    auto& g = o.addComponent<engine::GridLayout>();
    g.columns = columns;
    g.cellSize = cell;
    return g;
}

}  // namespace ui
