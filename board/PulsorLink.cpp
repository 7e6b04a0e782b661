/*
 * Keeps a link's state, its count of lit strands and its colours in step as the stroke passes,
 * fails or is undone. The stroke asks mayTravelFrom first, then calls travel for a good pass or
 * changeState(2) for a failure, which also raises flags in GameData. The new state is stored
 * before the cues are redrawn from it, and colours ease through tint.
 */
#include "board/PulsorLink.h"

#include "board/PulsorNode.h"
#include "board/StateCues.h"
#include "engine/Bind.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/GameData.h"

bool PulsorLink::mayTravelFrom(int from) const {
    // A double link is still at 0 after its first pass, so it may be travelled once more, from
    // either end.
    if (state != 0) return false;
    return kind != LinkKind::OneWay || from == oneWayFrom;
}

void PulsorLink::travel() {
    if (++strandsLit < passesOf(kind)) {
        tint(gameObject(), stateColour(true, 1));  // the first strand of a double link; the second is still dark
        cues::showLink(gameObject(), state, strandsLit);
        return;
    }
    changeState(1);
}

void PulsorLink::changeState(int s) {
    state = s;
    if (s == 2) GameData::getInstance().isfail = true;
    // A double link's first strand is lit already when the second lights; both turn red on a failure.
    if (kind != LinkKind::Double || s == 2) tint(gameObject(), stateColour(true, s));
    if (kind == LinkKind::Double)
        if (engine::GameObject* second = secondStrand()) tint(*second, stateColour(true, s));
    cues::showLink(gameObject(), s, strandsLit);
    if (s == 2) GameData::getInstance().FailLink = true;
}

void PulsorLink::takeBack(int s, int strands, engine::Color idle) {
    // GameData's isfail and FailLink, which a failure raised, are left as they are here.
    state = s;
    strandsLit = strands;
    const engine::Color lit = stateColour(true, 1);
    // A double link taken back to one pass comes with s 0 and strands 1: this strand stays lit and
    // the second goes dark.
    tint(gameObject(), s == 1 || strands > 0 ? lit : idle);
    if (kind == LinkKind::Double)
        if (engine::GameObject* second = secondStrand()) tint(*second, s == 1 ? lit : idle);
    cues::showLink(gameObject(), s, strandsLit);
}

void PulsorLink::tint(engine::GameObject& strand, engine::Color to) {
    auto* sprite = strand.getComponent<engine::SpriteRenderer>();
    const engine::Color from = sprite ? sprite->color : engine::Color{};
    engine::Tween& tween = engine().tweens().color(strand, from, to, 0.3f);
    // OnUpdateTween writes to this object's own sprite, so the second strand's fade must be bound
    // to its own sprite instead.
    if (&strand == &gameObject())
        tween.onUpdateColor(engine::bindTo(*this, &PulsorLink::OnUpdateTween));
    else if (sprite)
        tween.onUpdateColor(engine::bindTo(*sprite, [](engine::SpriteRenderer& s, engine::Color c) { s.color = c; }));
}

engine::GameObject* PulsorLink::secondStrand() const {
    engine::GameObject* link = gameObject().parent();
    return link ? link->child(kSecondStrand) : nullptr;
}

void PulsorLink::OnUpdateTween(engine::Color colour) {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->color = colour;
}
