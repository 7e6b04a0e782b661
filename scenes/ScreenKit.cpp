#include "scenes/ScreenKit.h"

#include "engine/GameObject.h"
#include "game/Settings.h"
#include "services/TextLocalizer.h"

namespace scenes {

ui::Kit screenKit(engine::Engine& e) {
    return ui::Kit(e, [](engine::Text& label, const std::string& key) { label.gameObject().addComponent<TextLocalizer>(key); },
                   Settings::read(e.prefs()).look());
}

}  // namespace scenes
