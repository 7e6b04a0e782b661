#include "board/LightDrift.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Sprite.h"

void LightDrift::update() {
    const float lively = rest_.step(engine());
    const float t = static_cast<float>(engine().time().time());
    const float dt = engine().time().deltaTime() * lively;
    int i = 0;
    for (const auto& light : gameObject().children()) {
        ++i;
        auto* sprite = light->getComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        // Each light's pace and phase come from its place among the children, so the drift never repeats in step.
        const float pace = 0.18f + 0.07f * static_cast<float>((i * 7) % 5);
        const float phase = static_cast<float>(i) * 1.7f;
        engine::Vec3 p = light->localPosition();
        p.y += pace * dt;
        if (p.y > top) p.y = bottom;
        p.x += std::sin(t * 0.6f + phase) * sway * dt;
        light->setLocalPosition(p);
        sprite->color.a = lively * (0.10f + 0.22f * (0.5f + 0.5f * std::sin(t * 0.8f + phase)));
    }
}
