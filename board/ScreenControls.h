#pragma once
// The play screen's controls by object name, as the screen's code reaches them.
#include <string_view>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace controls {

// The text label on the active object `name` or inside it; nullptr when there is none.
inline engine::Text* labelIn(const engine::Engine& engine, std::string_view name) {
    engine::GameObject* o = engine.find(name);
    return o ? o->getComponentInChildren<engine::Text>() : nullptr;
}

// Makes the button on the active object `name` pressable or not; nothing when there is no such button.
inline void setInteractable(const engine::Engine& engine, std::string_view name, bool on) {
    if (engine::GameObject* o = engine.find(name))
        if (auto* button = o->getComponent<engine::Button>()) button->interactable = on;
}

}  // namespace controls
