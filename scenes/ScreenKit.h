#pragma once
// The kit the scenes build with: labels given a key follow the player's language (a TextLocalizer each), and
// the look follows the player's high-contrast and text-size settings.
#include <functional>

#include "engine/Engine.h"
#include "ui/Kit.h"

namespace scenes {

ui::Kit screenKit(engine::Engine& e);

// A page's way out at its foot: a Back button of `colour` at height `y` that calls `onClick`, the back key
// calling `onBack` as the button does, and the fade mask over the page, which it returns.
engine::Image& pageExit(const ui::Kit& kit, engine::GameObject& root, float y, engine::Color colour, ui::OnClick onClick,
                        std::function<void()> onBack);

}  // namespace scenes
