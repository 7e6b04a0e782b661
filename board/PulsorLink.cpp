#include "board/PulsorLink.h"

#include "board/PulsorNode.h"
#include "board/StateCues.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/GameData.h"

void PulsorLink::changeState(int s) {
    state = s;
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    const engine::Color from = sprite ? sprite->color : engine::Color{};
    if (s == 2) GameData::getInstance().isfail = true;
    cues::showLink(gameObject(), s);
    engine::Ref<PulsorLink> self(this);
    engine().tweens().color(gameObject(), from, stateColour(true, s), 0.3f).onUpdateColor([self](engine::Color c) {
        if (PulsorLink* l = self.get()) l->OnUpdateTween(c);
    });
    if (s == 2) GameData::getInstance().FailLink = true;
}

void PulsorLink::OnUpdateTween(engine::Color colour) {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->color = colour;
}
