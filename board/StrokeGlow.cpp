/*
 * Keeps the nodes of a stroke as references that turn null when a node goes, and on request moves
 * one halo sprite through their positions with a tween. The sprite's first place and each tween
 * update both come from pointAt, which reads the nodes afresh, so the way follows the nodes that
 * are still there. A run before any node is reached shows nothing.
 */
#include "board/StrokeGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "ui/Layers.h"
#include "ui/Theme.h"

void StrokeGlow::begin(engine::GameObject& first) {
    path_.clear();
    reached(first);
}

void StrokeGlow::reached(engine::GameObject& node) { path_.emplace_back(&node); }

engine::Vec3 StrokeGlow::pointAt(float along) const {
    std::vector<engine::Vec3> points;
    for (const auto& n : path_)
        if (const engine::GameObject* o = n.get()) points.push_back(o->localPosition());
    if (points.empty()) return {};
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
    // For nodes at x 0, 1 and 3 the way is 3 long: `along` 0.5 leaves 1.5, the first stretch takes
    // 1 of it, and the other 0.5 is a quarter of the second stretch, giving x = 1.5.
    float left = std::clamp(along, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float step = (points[i] - points[i - 1]).length();
        // Two nodes in one place make a stretch of length 0, which must not be divided by.
        if (left <= step && step > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / step);
        left -= step;
    }
    // Reached with a single node, or when rounding leaves a little over after the last stretch.
    return points.back();
}

void StrokeGlow::run() {
    // A light running along the figure is motion, which reduced motion leaves out.
    if (path_.empty() || Settings::read(engine().prefs()).reduceMotion) return;
    if (engine::GameObject* old = glow_.get()) engine().destroy(*old);
    engine::GameObject& glow = engine().create("strokeGlow", &gameObject());
    auto& sprite = glow.addComponent<engine::SpriteRenderer>();
    sprite.sprite = engine().resources().sprite(ui::Theme::spritePath("node_halo"));
    sprite.size = {kSize, kSize};
    sprite.color = ui::Theme::glow;
    sprite.sortingOrder = ui::Layers::glow;
    glow.setLocalPosition(pointAt(0));
    glow_ = engine::Ref<engine::GameObject>(&glow);
    engine::Ref<StrokeGlow> self(this);
    // The callbacks hold this glow itself, not glow_, which a later run points at a newer one; an
    // older tween then never moves or destroys its successor.
    engine::Ref<engine::GameObject> target(&glow);
    engine()
        .tweens()
        .value(glow, 0, 1, kSeconds)
        .setEase(engine::Ease::InOutQuad)
        .ownedBy(*this)
        .onUpdate([self, target](float along) {
            StrokeGlow* g = self.get();
            engine::GameObject* o = target.get();
            if (!g || !o) return;
            o->setLocalPosition(g->pointAt(along));
            // Bright along the way, fading over the last fifth.
            if (auto* s = o->getComponent<engine::SpriteRenderer>()) s->color.a = ui::Theme::glow.a * std::min(1.0f, 5 * (1 - along));
        })
        .onComplete([self, target] {
            if (StrokeGlow* g = self.get())
                if (engine::GameObject* o = target.get()) g->engine().destroy(*o);
        });
}
