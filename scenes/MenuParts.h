#pragma once
// Building blocks of the menu scenes: pictures, labels, buttons and the fade mask on the portrait canvas.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace scenes::menu {

// The camera of a screen made only of controls: it paints the bars round the view.
void camera(engine::Engine& e);
// A canvas at the root of the scene.
engine::GameObject& canvas(engine::Engine& e, const char* name);
engine::Image& image(engine::Engine& e, engine::GameObject& o, const std::string& sprite, engine::Vec2 size,
                     engine::Color colour = {});
engine::GameObject& picture(engine::Engine& e, const char* name, engine::GameObject& parent, const std::string& sprite,
                            engine::Vec2 size, engine::Vec3 at, engine::Color colour = {});
// A label; with a key, the text follows the language.
engine::Text& label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 size, float fontSize,
                    engine::Color colour, bool bold, const std::string& key = "");
// A rounded button of the "button" sprite.
engine::GameObject& button(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 size,
                           engine::Vec3 at, engine::Color colour, std::function<void(engine::GameObject&)> onClick);
// A full-screen black picture in front of everything, which lets presses through to the controls.
engine::Image& mask(engine::Engine& e, const char* name, engine::GameObject& parent);

}  // namespace scenes::menu
