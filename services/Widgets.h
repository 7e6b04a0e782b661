#pragma once
// Small builders for the dialogs and pages the services put over the screens (the rate prompt, the
// leaderboard page, the house ads): a canvas of its own, pictures and labels on it.
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace widgets {

// A new root object of the current scene with a canvas drawn at `sortOrder`.
engine::GameObject& canvas(engine::Engine& e, const std::string& name, int sortOrder);
// A picture child: `sprite` is a resource path ("graphic/sprites/panel"); "" fills the rectangle with the colour.
engine::Image& image(engine::Engine& e, engine::GameObject& parent, const std::string& name, const std::string& sprite, engine::Vec2 size,
                     engine::Color colour = {}, engine::Vec3 at = {});
engine::Text& text(engine::Engine& e, engine::GameObject& parent, const std::string& name, const std::string& shown, engine::Vec3 at,
                   engine::Vec2 size, float fontSize, engine::Color colour, engine::TextAlign align = engine::TextAlign::MiddleCenter);

}  // namespace widgets
