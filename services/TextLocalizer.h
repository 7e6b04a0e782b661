#pragma once
// Shows the text of one key on the label beside it, and refreshes it whenever the language is set again.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"

class Localization;

class TextLocalizer : public engine::ComponentOf<TextLocalizer> {
public:
    TextLocalizer() = default;
    explicit TextLocalizer(std::string key_) : key(std::move(key_)) {}
    TextLocalizer(const TextLocalizer& o) : ComponentOf(o), key(o.key) {}
    TextLocalizer& operator=(const TextLocalizer&) = delete;

    std::string key;
    engine::Ref<engine::Text> text;

    void OnLocalize();

protected:
    void awake() override;
    void onEnable() override { OnLocalize(); }
    void onDestroy() override;

private:
    engine::Ref<Localization> subscribedTo_;
    int subscription_ = 0;
};
