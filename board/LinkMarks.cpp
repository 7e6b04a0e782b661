#include "board/LinkMarks.h"

#include <cmath>

#include "board/PulsorLink.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace {

// An arrowhead: two strokes meeting at the tip, each this long and thick (world units), this far off the line.
constexpr float kArrowStroke = 0.36f;
constexpr float kArrowThickness = 0.1f;
constexpr float kArrowAngleDeg = 38.0f;
// Links longer than this carry two arrowheads, at a third and two thirds of the way; shorter ones one.
constexpr float kTwoArrowsFrom = 2.6f;
constexpr engine::Color kArrowColour{0.95f, 0.97f, 1.0f, 1};

engine::SpriteRenderer& copySprite(engine::GameObject& o, const engine::SpriteRenderer& like) {
    auto& s = o.addComponent<engine::SpriteRenderer>();
    s.sprite = like.sprite;
    s.size = like.size;
    s.color = like.color;
    s.sortingOrder = like.sortingOrder;
    return s;
}

void splitStrands(engine::GameObject& link, engine::GameObject& line, engine::Vec3 normal) {
    const auto* sprite = line.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    const engine::Vec3 s = line.localScale();
    const float thickness = sprite->size.y * s.y;
    const engine::Vec3 offset = normal * (thickness * kStrandSpacing / 2);
    line.setLocalScale({s.x, s.y * kStrandShare, s.z});
    line.setLocalPosition(line.localPosition() + offset);
    engine::GameObject& second = link.engine().create(kSecondStrand, &link);
    copySprite(second, *sprite);
    second.setLocalScale(line.localScale());
    second.setLocalRotation(line.localRotation());
    second.setLocalPosition(line.localPosition() - offset * 2);
}

// One arrowhead with its tip at `tip` (relative to the link object), pointing along `angleDeg`.
void arrowhead(engine::GameObject& link, const engine::SpriteRenderer& line, engine::Vec3 tip, float angleDeg) {
    for (int side : {-1, 1}) {
        engine::GameObject& stroke = link.engine().create("arrow", &link);
        auto& s = copySprite(stroke, line);
        s.size = {kArrowStroke, kArrowThickness};
        s.pivot = {1, 0.5f};  // anchored at the tip, it reaches back from it
        s.color = kArrowColour;
        s.sortingOrder = line.sortingOrder + 1;
        stroke.setLocalPosition(tip);
        stroke.setLocalRotation(angleDeg + static_cast<float>(side) * kArrowAngleDeg);
    }
}

void arrowheads(engine::GameObject& link, engine::GameObject& line, engine::Vec3 from, engine::Vec3 to) {
    const auto* sprite = line.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    const engine::Vec3 along = to - from;
    const float length = engine::Vec3::distance(from, to);
    if (length <= 0) return;
    const engine::Vec3 unit = along / length;
    const float angle = std::atan2(along.y, along.x) * engine::kRadToDeg;
    // Positions relative to the link object, which stands at the middle; each tip sits a little past its mark,
    // so the head's middle is on it.
    const engine::Vec3 middle = (from + to) / 2;
    auto at = [&](float t) { return from + along * t - middle + unit * (kArrowStroke * 0.4f); };
    if (length > kTwoArrowsFrom) {
        arrowhead(link, *sprite, at(1.0f / 3), angle);
        arrowhead(link, *sprite, at(2.0f / 3), angle);
    } else {
        arrowhead(link, *sprite, at(0.5f), angle);
    }
}

}  // namespace

void markLink(engine::GameObject& link, const LevelLink& data, engine::Vec3 from, engine::Vec3 to) {
    engine::GameObject* line = link.child("mc");
    if (!line) return;
    if (auto* rules = line->getComponent<PulsorLink>()) {
        rules->kind = data.kind;
        rules->oneWayFrom = data.fromNumber.value_or(0);
    }
    if (data.kind == LinkKind::Double) {
        const float length = engine::Vec3::distance(from, to);
        if (length > 0) splitStrands(link, *line, engine::Vec3{-(to.y - from.y), to.x - from.x, 0} / length);
    } else if (data.kind == LinkKind::OneWay) {
        arrowheads(link, *line, from, to);
    }
}
