/*
 * Makes the kit that scenes build with, and the way out that pages share.
 */
#include "scenes/ScreenKit.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "game/Settings.h"
#include "services/TextLocalizer.h"

namespace scenes {

ui::Kit screenKit(engine::Engine& e) {
    return ui::Kit(e, [](engine::Text& label, const std::string& key) { label.gameObject().addComponent<TextLocalizer>(key); },
                   Settings::read(e.prefs()).look());
}

engine::Image& pageExit(const ui::Kit& kit, engine::GameObject& root, float y, engine::Color colour, ui::OnClick onClick,
                        std::function<void()> onBack) {
    engine::GameObject& back = kit.button(root, "btnBack", {0, y}, {{324, 104}, colour}, std::move(onClick)).gameObject();
    kit.label(back, "caption", {}, {300, 90}, {32, ui::Theme::text, ui::Font::bold}, "btnBack");
    root.addComponent<engine::BackKeyHolder>().onBack = std::move(onBack);
    // The mask goes over the page, so callers make their other controls first.
    return kit.mask(root, "PanelFade");
}

}  // namespace scenes
