#pragma once
// The one kit every screen, panel, dialog and house service is built with: canvases, pictures, nine-slice
// panels, labels, buttons, toggles, grids and the fade mask, in canvas pixels (720 x 1280 reference, origin
// at the centre, y up) and in the Theme's look. Pictures are named without their folder ("panel"); the
// "button" and "panel" pictures are nine-sliced with the Theme's borders wherever they are used.
//
// Pictures and labels let presses through to what lies below; the parts that take presses are the ones
// made for it (faces, buttons, toggles, shades).
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

namespace ui {

enum class Font { regular, bold };

struct TextStyle {
    float size = 36;
    engine::Color colour = Theme::text;
    Font font = Font::regular;
    engine::TextAlign align = engine::TextAlign::MiddleCenter;
};

// A button's face: a picture, the rounded "button" unless named otherwise.
struct Face {
    engine::Vec2 size;
    engine::Color colour = Theme::white;
    std::string sprite = "button";
};

// A rounded button tinted `colour`, with an optional white icon at its left and an optional bold caption
// beside it (the caption follows the language under `captionKey`).
struct ButtonLook {
    engine::Vec2 size{240, 96};
    engine::Color colour = Theme::white;
    std::string icon;        // "" for none
    std::string captionKey;  // "" for none
    float fontSize = 28;
};

using OnClick = std::function<void(engine::GameObject&)>;

// The player's look for what a kit builds.
struct Look {
    // Every screen stands on a plain dark ground and every control carries a strong outline.
    bool highContrast = false;
    // Every label drawn that many times its style's size (the player's text size), in a box that many times as tall.
    float textScale = 1;
};

class Kit {
public:
    // How a label follows the player's language under a key (the game's texts live above this layer).
    using Localize = std::function<void(engine::Text& label, const std::string& key)>;

    explicit Kit(engine::Engine& e, Localize localize = {}, Look look = {})
        : e_(e), localize_(std::move(localize)), highContrast_(look.highContrast), textScale_(look.textScale) {}

    // The camera of a screen: it paints the bars round the view and shows the world, if there is one.
    engine::Camera& camera(const std::string& name) const;
    // A new root object of the current scene with a canvas drawn at `layer` (see Layers).
    engine::GameObject& canvas(const std::string& name, int layer) const;
    // An empty object to lay parts out on.
    engine::GameObject& group(engine::GameObject& parent, const std::string& name, engine::Vec2 at = {}) const;

    // A screen's ground, "bg", over the whole canvas: the night picture (this sprite), or with high contrast a
    // plain dark fill.
    static constexpr std::string_view kBackground = "bg";
    engine::Image& background(engine::GameObject& parent) const;
    // A picture that shows and lets presses through; an empty `sprite` fills the rectangle with the colour.
    engine::Image& picture(engine::GameObject& parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                           engine::Vec2 size, engine::Color colour = Theme::white) const;
    // The nine-sliced "panel" card.
    engine::Image& panel(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) const;
    // A picture on `o` itself that takes presses: the face of a toggle, a level button, a press area. With high
    // contrast a face of one of the button shapes carries a rim ("outline") round its edge.
    engine::Image& face(engine::GameObject& o, const Face& face) const;
    // A full-screen rectangle that dims the screen behind and takes every press on it.
    engine::Image& shade(engine::GameObject& parent, const std::string& name, engine::Color colour) const;
    // The fade mask: a full-screen black picture on a canvas of its own at Layers::fade, over everything
    // the game draws wherever it is made; it lets presses through.
    engine::Image& mask(engine::GameObject& parent, const std::string& name) const;

    // How many times its style's size a label is drawn at: the screens lay out a little differently where
    // large text needs the room.
    float textScale() const { return textScale_; }
    // A label; with a key, its text is the language's text of the key.
    engine::Text& label(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                        const TextStyle& style, const std::string& key = "") const;

    // A button with its face; its parts (icon, caption) are laid on its object.
    engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec2 at, const Face& face,
                           OnClick onClick) const;
    // The play screen's buttons: icon and caption laid out from the button's size.
    engine::Button& iconButton(engine::GameObject& parent, const std::string& name, engine::Vec2 at, const ButtonLook& look,
                               OnClick onClick) const;
    // A line to type into: a dark plate of `size`, the text in `style` over it, and while it is empty the
    // placeholder under `placeholderKey` in the muted colour.
    TextField& textField(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         const TextStyle& style, const std::string& placeholderKey) const;
    // An on/off switch on `o`; `on` shows while it is on.
    engine::Toggle& toggle(engine::GameObject& o, engine::GameObject& on, std::function<void(engine::Toggle&)> onChange) const;
    // Lays the active children of `o` out in rows of `columns` cells.
    engine::GridLayout& grid(engine::GameObject& o, int columns, engine::Vec2 cell) const;

private:
    engine::Image& image(engine::GameObject& o, const std::string& sprite, engine::Vec2 size, engine::Color colour) const;

    engine::Engine& e_;
    Localize localize_;
    bool highContrast_;
    float textScale_;
};

}  // namespace ui
