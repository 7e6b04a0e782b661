/*
 * Each update places the glow on PulsorNode::currentNode, tints it with that node's colour and
 * records in seen_ what it followed. stepsAtRest compares that record with a fresh now(), so a
 * moved, recoloured or replaced node ends the rest. With no active node the glow turns
 * transparent.
 */
#include "board/CurrentHalo.h"

#include <cmath>

#include "board/PulsorNode.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Settings.h"

void CurrentHalo::start() { still_ = Settings::read(engine().prefs()).reduceMotion; }

CurrentHalo::Seen CurrentHalo::now() const {
    const engine::SpriteRenderer* node = PulsorNode::currentNode.get();
    if (!node || !node->gameObject().activeInHierarchy()) return {};
    return {node, node->gameObject().position(), node->color};
}

int CurrentHalo::stepsAtRest() const {
    if (!seen_ || *seen_ != now()) return 0;
    return !seen_->node || still_ || rest_.settled(engine()) ? kAtRest : 0;
}

void CurrentHalo::update() {
    auto* halo = gameObject().getComponent<engine::SpriteRenderer>();
    if (!halo) return;
    seen_ = now();
    const engine::SpriteRenderer* node = seen_->node;
    if (!node) {
        halo->color.a = 0;
        return;
    }
    const engine::Vec3 at = node->gameObject().position();
    gameObject().setPosition({at.x, at.y, gameObject().position().z});
    const float lively = still_ ? 0.0f : rest_.step(engine());
    const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(engine().time().time()) * 3.0f);
    // At lively 0 the wave drops out and breath is 1, so the glow rests at its full opacity and
    // scale 1.06.
    const float breath = lively * wave + (1.0f - lively);
    engine::Color c = node->color;
    c.a = opacity * (0.65f + 0.35f * breath);
    halo->color = c;
    const float s = 1.0f + 0.06f * breath;
    gameObject().setLocalScale({s, s, 1});
}
