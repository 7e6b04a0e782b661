/*
 * Works as a stack: each move pushes a record of how things stood before it, and undo pops the
 * last one and puts that back. The references left empty tell the kinds apart: a failure has no
 * `to`, a first press no `from`. moved and failed read the link's state themselves, so they must
 * be called before the link changes, while the nodes' earlier states are handed in by the caller.
 */
#include "board/StrokeSteps.h"

#include "board/PulsorLink.h"
#include "board/PulsorNode.h"
#include "board/StrokeGlow.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/GameData.h"
#include "ui/Theme.h"

namespace {

// An untouched piece's colour is its template's: the board's pieces are cloned from "nodeOri" and "linkLine".
engine::Color templateColour(const engine::Engine& e, const char* name, const char* part, engine::Color otherwise) {
    // find sees only objects active in the hierarchy; a template that is switched off or absent,
    // or lacks the part or its sprite, gives `otherwise`.
    const engine::GameObject* o = e.find(name);
    const engine::GameObject* piece = o ? o->child(part) : nullptr;
    const auto* sprite = piece ? piece->getComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->color : otherwise;
}

}  // namespace

void StrokeSteps::began(PulsorNode& node, int nodeWas) {
    steps_.clear();
    steps_.push_back({engine::Ref<PulsorNode>(&node), nodeWas, {}, 0, {}, 0, 0});
}

void StrokeSteps::moved(PulsorNode& from, int fromWas, PulsorLink& link, PulsorNode& to, int toWas) {
    steps_.push_back({engine::Ref<PulsorNode>(&to), toWas, engine::Ref<PulsorNode>(&from), fromWas, engine::Ref<PulsorLink>(&link),
                      link.state, link.strandsLit});
}

void StrokeSteps::failed(PulsorLink& link) { steps_.push_back({{}, 0, {}, 0, engine::Ref<PulsorLink>(&link), link.state, link.strandsLit}); }

bool StrokeSteps::undo(engine::Engine& e) {
    GameData& data = GameData::getInstance();
    if (data.isWin || data.isLock || steps_.empty()) return false;
    // A copy, because pop_back destroys the element it came from.
    const Step step = steps_.back();
    steps_.pop_back();
    const engine::Color nodeIdle = templateColour(e, "nodeOri", "pulsor", ui::Theme::nodeIdle);
    if (PulsorLink* link = step.link.get()) link->takeBack(step.linkWas, step.strandsWas, templateColour(e, "linkLine", "mc", ui::Theme::linkIdle));
    PulsorNode* to = step.to.get();
    if (!to) {
        // A failure: the stroke stands where it stood before, free to go on.
        data.isfail = false;
        data.FailLink = false;
        return true;
    }
    to->takeBack(step.toWas, nodeIdle);
    // The node component sits one level below its "node_n" object, so the container that carries
    // the glow is two parents up.
    engine::GameObject* board = to->gameObject().parent() ? to->gameObject().parent()->parent() : nullptr;
    StrokeGlow* glow = board ? board->getComponent<StrokeGlow>() : nullptr;
    if (glow) glow->back();
    PulsorNode* from = step.from.get();
    if (!from) {
        // Back past the first press: no stroke at all.
        PulsorNode::currentNode.reset();
        PulsorNode::startNode.reset();
        return true;
    }
    from->takeBack(step.fromWas, nodeIdle);
    PulsorNode::currentNode = engine::Ref<engine::SpriteRenderer>(from->gameObject().getComponent<engine::SpriteRenderer>());
    // The link taken back is left to draw again. A failure and a first press have returned above
    // without touching this count.
    data.nLink += 1;
    return true;
}
