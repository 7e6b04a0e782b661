#include "board/StateCues.h"

#include <cmath>

#include "board/LinkMarks.h"
#include "board/PulsorLink.h"
#include "board/PulsorNode.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "ui/Layers.h"
#include "ui/Theme.h"

namespace cues {

namespace {

using ui::Theme;

constexpr float kDashStep = 0.36f;  // world units from one gap to the next
constexpr float kGap = 0.13f;
constexpr float kCross = 0.6f;      // the length of each bar of the cross
constexpr float kCrossBar = 0.12f;

void bar(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec3 at, engine::Vec2 size, float degrees,
         engine::Color colour) {
    engine::GameObject& o = e.create(name, &parent);
    o.setLocalPosition(at);
    o.setLocalRotation(degrees);
    auto& s = o.addComponent<engine::SpriteRenderer>();
    s.sprite = e.resources().sprite(Theme::spritePath("white"));
    s.size = size;
    s.color = colour;
    s.sortingOrder = ui::Layers::linkCues;
}

// The gaps that dash the line (`across` wide, both strands of a double link) and the cross at its middle, on an
// object turned as the line is but not stretched with it, so the dashes keep their length on any link.
void dash(engine::Engine& e, engine::GameObject& link, const engine::GameObject& line, float length, float across) {
    engine::GameObject& marks = e.create("cues", &link);
    marks.setLocalRotation(line.localRotation());
    const int gaps = static_cast<int>(std::floor(length / kDashStep));
    for (int i = 0; i < gaps; ++i) {
        const float x = -length / 2 + (static_cast<float>(i) + 0.5f) * length / static_cast<float>(gaps);
        // The cross stands at the middle, the nodes at the ends.
        if (std::fabs(x) < kCross / 2 || std::fabs(x) > length / 2 - Theme::nodeSize / 2) continue;
        bar(e, marks, "gap", {x, 0, 0}, {kGap, across}, 0, Theme::boardPlate);
    }
    bar(e, marks, "crossA", {}, {kCross, kCrossBar}, 45, Theme::cueMark);
    bar(e, marks, "crossB", {}, {kCross, kCrossBar}, -45, Theme::cueMark);
}

}  // namespace

void showLink(engine::GameObject& line, int state, int strandsLit) {
    engine::Engine& e = line.engine();
    engine::GameObject* link = line.parent();
    if (!link || !Settings::read(e.prefs()).colourCues) return;
    if (engine::GameObject* old = link->child("cues")) e.destroyImmediate(*old);
    engine::GameObject* second = link->child(kSecondStrand);
    // Each lit strand is drawn wide: a double link's first strand on its own while the second waits.
    const float built = second ? kStrandShare : 1.0f;
    const auto widen = [&](engine::GameObject& strand, bool lit) {
        const engine::Vec3 scale = strand.localScale();
        strand.setLocalScale({scale.x, built * (lit ? Theme::litLinkWidth : 1.0f), scale.z});
    };
    widen(line, state == 1 || (state == 0 && strandsLit > 0));
    if (second) widen(*second, state == 1);
    const auto* sprite = line.getComponent<engine::SpriteRenderer>();
    if (state != 2 || !sprite) return;
    const float across = second ? Theme::lineThickness * (kStrandSpacing + kStrandShare * Theme::litLinkWidth)
                                : Theme::lineThickness * Theme::litLinkWidth;
    dash(e, *link, line, sprite->size.x * line.localScale().x, across);
}

}  // namespace cues

void NodeCues::start() { shown_ = Settings::read(engine().prefs()).colourCues; }

bool NodeCues::placed(const char* name, const engine::SpriteRenderer* node) const {
    const engine::GameObject* mark = gameObject().child(name);
    const auto* sprite = mark ? mark->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return true;
    const bool on = shown_ && node && node->gameObject().activeInHierarchy();
    if (sprite->enabled() != on) return false;
    if (!on) return true;
    const engine::Vec3 at = node->gameObject().position(), mine = mark->position();
    return mine.x == at.x && mine.y == at.y;
}

int NodeCues::stepsAtRest() const {
    return placed("ring", PulsorNode::currentNode.get()) && placed("startDot", PulsorNode::startNode.get()) ? kAtRest : 0;
}

void NodeCues::update() {
    const auto place = [this](const char* name, const engine::SpriteRenderer* node) {
        engine::GameObject* mark = gameObject().child(name);
        auto* sprite = mark ? mark->getComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite) return;
        const bool on = shown_ && node && node->gameObject().activeInHierarchy();
        if (sprite->enabled() != on) sprite->setEnabled(on);
        if (!on) return;
        const engine::Vec3 at = node->gameObject().position();
        mark->setPosition({at.x, at.y, mark->position().z});
    };
    place("ring", PulsorNode::currentNode.get());
    place("startDot", PulsorNode::startNode.get());
}
