#include "board/StrokeFeel.h"

#include <algorithm>
#include <cmath>

#include "board/StrokeGlow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/Settings.h"
#include "services/GameManager.h"
#include "services/Localization.h"

namespace strokefeel {

std::string linkTone(int lit, int links) {
    int degree = kScaleNotes - 1;
    if (links > 1) {
        const double along = static_cast<double>(std::clamp(lit, 1, links) - 1) / (links - 1);
        degree = static_cast<int>(std::lround(along * (kScaleNotes - 1)));
    }
    return "stroke_link_" + std::to_string(degree + 1);
}

namespace {

// The glow keeps its stroke on the board's container, the nodes' parent, which outlives a retry.
StrokeGlow* glowFor(engine::GameObject& node) {
    engine::GameObject* board = node.parent();
    if (!board) return nullptr;
    auto* glow = board->getComponent<StrokeGlow>();
    return glow ? glow : &board->addComponent<StrokeGlow>();
}

// A side-to-side swing that dies away and ends exactly where the object rests. A retry builds the same level
// at the same place, so a shake still running over the new board still ends at its rest.
void shake(engine::Engine& e, const char* name) {
    engine::GameObject* o = e.find(name);
    if (!o || Settings::read(e.prefs()).reduceMotion) return;
    const float restX = o->localPosition().x;
    engine::Ref<engine::GameObject> target(o);
    e.tweens().value(*o, 0, 1, kShakeSeconds).setEase(engine::Ease::Linear).onUpdate([target, restX](float t) {
        engine::GameObject* g = target.get();
        if (!g) return;
        engine::Vec3 p = g->localPosition();
        const float fade = (1 - t) * (1 - t);
        p.x = restX + kShakeWorldUnits * fade * std::sin(2 * 3.14159265f * 4 * t);
        g->setLocalPosition(p);
    });
}

}  // namespace

void started(engine::GameObject& node) {
    GameManager::getInstance().playSfx("stroke_start");
    if (StrokeGlow* glow = glowFor(node)) glow->begin(node);
}

void linkLit(engine::GameObject& node, int links, int linksLeft) {
    GameManager::getInstance().playSfx(linksLeft == 0 ? "stroke_done" : linkTone(links - linksLeft, links));
    if (StrokeGlow* glow = glowFor(node)) {
        glow->reached(node);
        if (linksLeft == 0) glow->run();
    }
}

void failed(engine::Engine& e, bool againstArrow) {
    GameManager::getInstance().playSfx("stroke_fail");
    if (engine::GameObject* line = e.find("lb_fail"))
        if (auto* text = line->getComponent<engine::Text>()) {
            // The relaxed game takes a failed move back with Undo.
            const bool undo = GameData::getInstance().relaxed;
            text->text = Localization::Get(againstArrow ? (undo ? "failArrowUndo" : "failArrow") : (undo ? "failLineUndo" : "failLine"));
        }
    shake(e, "chessboard");
    shake(e, "container");
}

}  // namespace strokefeel
