/*
 * Keeps one label in step with the language: awake subscribes, OnLocalize rewrites the label at
 * each switch, and onDestroy unsubscribes. The label is not written until a switch comes.
 */
#include "services/TextLocalizer.h"

#include "engine/Bind.h"
#include "engine/GameObject.h"
#include "services/Localization.h"

void TextLocalizer::awake() {
    text = engine::Ref<engine::Text>(gameObject().getComponent<engine::Text>());
    if (!text || key.empty()) {
        // Nothing to show: the label keeps what the scene wrote.
        gameObject().removeComponent(*this);
        return;
    }
    if (Localization* l = Localization::Instance()) {
        // Remembered so that onDestroy unsubscribes from this same instance, if it still exists.
        subscribedTo_ = engine::Ref<Localization>(l);
        subscription_ = l->subscribe(engine::bindTo(*this, &TextLocalizer::OnLocalize));
    }
}

void TextLocalizer::OnLocalize() {
    if (isDestroyed()) return;
    if (engine::Text* label = text.get()) label->text = Localization::Get(key);
}

void TextLocalizer::onDestroy() {
    if (Localization* l = subscribedTo_.get()) l->unsubscribe(subscription_);
}
