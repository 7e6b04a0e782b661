#pragma once
// The kit the scenes build with: labels given a key follow the player's language (a TextLocalizer each), and
// the look follows the player's high-contrast and text-size settings.
#include "engine/Engine.h"
#include "ui/Kit.h"

namespace scenes {

ui::Kit screenKit(engine::Engine& e);

}  // namespace scenes
