/*
 * Passes spoken messages to the device: a screen's name after a scene load, and the outcome of a
 * level. update compares the engine's load count with the last one seen, and the messages go
 * through announce, which flattens line breaks and adds the language code.
 */
#include "services/ScreenAnnouncer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/SceneNames.h"
#include "services/Localization.h"

namespace {

std::string textOf(const engine::Engine& e, std::string_view name) {
    const engine::GameObject* o = e.find(name);
    const engine::Text* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

// The text keyed `key` in the player's language; "" where the language files have none.
std::string keyed(const std::string& key) {
    // Reads the table directly, since Localization::Get would answer a missing key with the key
    // itself and that would be read out.
    const Localization* texts = Localization::Instance();
    const Localization::Texts* table = texts ? texts->CurrentData() : nullptr;
    const auto found = table ? table->find(key) : Localization::Texts::const_iterator{};
    return table && found != table->end() ? found->second : std::string();
}

std::string screenName(const engine::Engine& e) {
    const std::string& scene = e.currentSceneName();
    // The play scenes use only their level line; if it is empty nothing is announced.
    if (scene == scenes::kGame || scene == scenes::kGameVariant) return textOf(e, "lb_level");
    if (std::string title = textOf(e, "title"); !title.empty()) return title;
    return keyed("screen" + scene);
}

}  // namespace

void ScreenAnnouncer::awake() { engine().markPersistent(gameObject()); }

void ScreenAnnouncer::update() {
    if (engine().scenesLoaded() == told_) return;
    // Recorded before the name is sought, so a screen without one is not tried again at every
    // step.
    told_ = engine().scenesLoaded();
    if (const std::string name = screenName(engine()); !name.empty()) announce(engine(), name);
}

void announce(engine::Engine& e, std::string text) {
    if (text.empty()) return;
    std::replace(text.begin(), text.end(), '\n', ' ');
    const Localization* texts = Localization::Instance();
    // GetSystemLaguage yields 0 to 5, which keeps the index below within languageCodes.
    const int language = texts ? texts->GetSystemLaguage() : 0;
    e.device().announce(text, languageCodes[static_cast<std::size_t>(language)]);
}

void announceWin(engine::Engine& e, int stars) {
    announce(e, keyed("announceWin" + std::to_string(std::clamp(stars, 0, 3))));
}

void announceTimeUp(engine::Engine& e) { announce(e, keyed("txtTime0")); }
