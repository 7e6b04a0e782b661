#pragma once
// The building blocks of the play screen's controls: labels, pictures and buttons on a canvas, in canvas
// pixels (720 x 1280 reference, origin at the centre, y up).
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace scenes::controls {

engine::GameObject& canvas(engine::Engine& e, const std::string& name, int sortOrder);

engine::Text& label(engine::Engine& e, engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                    engine::Vec2 size, float fontSize, engine::Color colour, bool bold = false);

// A picture from "graphic/sprites/"; an empty name fills the rectangle with the colour.
engine::Image& picture(engine::Engine& e, engine::GameObject& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 at, engine::Vec2 size, engine::Color colour);

// A rounded button tinted `colour`, with an optional white icon at its left and an optional caption
// beside it; the caption's text is the language file's `captionKey` once the scene's texts are set.
struct ButtonLook {
    engine::Vec2 size{240, 96};
    engine::Color colour{1, 1, 1, 1};
    std::string icon;        // "" for none
    std::string captionKey;  // "" for none
    float fontSize = 28;
};
engine::Button& button(engine::Engine& e, engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                       const ButtonLook& look, std::function<void(engine::GameObject&)> onClick);

}  // namespace scenes::controls
