/*
 * Lets the keyboard play the board: arrows move a ring from node to node and a press acts on the
 * ringed node through its PulsorNode. Each query and key takes a new snapshot of the board from
 * MainScript, so no index is kept between calls; the ring and the start of an arrow run are held
 * as object references and looked up again. nodeways picks the next node from the snapshot's
 * positions and joins.
 */
#include "board/BoardKeys.h"

#include <algorithm>

#include "board/MainScript.h"
#include "board/PulsorNode.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "game/GameData.h"
#include "ui/Theme.h"

// Gives no area when something else would take a press at the board's centre, such as a panel
// lying over it.
std::optional<engine::Rect> BoardKeys::area() const {
    const engine::Camera* cam = engine().mainCamera();
    const auto* box = gameObject().getComponent<engine::BoxCollider>();
    if (!cam || !box) return std::nullopt;
    engine::Vec2 centre, half;
    box->worldBox(centre, half);
    const engine::Vec2 a = cam->worldToScreen({centre.x - half.x, centre.y + half.y, 0});
    const engine::Vec2 b = cam->worldToScreen({centre.x + half.x, centre.y - half.y, 0});
    const engine::Rect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (engine().pressTarget(r.centre()) != &gameObject()) return std::nullopt;
    return r;
}

BoardKeys::Nodes BoardKeys::nodes() const {
    Nodes n;
    const MainScript* main = GameData::getInstance().main.get();
    if (!main) return n;
    // The list holds the links after the nodes, so the count of level nodes cuts them off.
    const std::size_t count = std::min(main->levelData.nodes.size(), main->nodes.size());
    const engine::SpriteRenderer* current = PulsorNode::currentNode.get();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* o = main->nodes[i].get();
        if (!o) return {};  // the board is being rebuilt
        const engine::Vec3 p = o->position();
        n.board.nodes.push_back({p.x, p.y});
        n.objects.push_back(o);
        if (current && &current->gameObject() == o->child("pulsor")) n.current = i;
    }
    n.board.joined = nodeways::joinedOf(main->levelData, count);
    return n;
}

// Prefers the node the arrows chose while it is still on the board, then the current node, then
// nodeways' first node.
std::optional<std::size_t> BoardKeys::ringedIn(const Nodes& n) const {
    if (const engine::GameObject* o = ringed_.get()) {
        const auto at = std::find(n.objects.begin(), n.objects.end(), o);
        if (at != n.objects.end()) return static_cast<std::size_t>(at - n.objects.begin());
    }
    return n.current ? n.current : nodeways::firstNode(n.board);
}

engine::GameObject* BoardKeys::ringed() const {
    const Nodes n = nodes();
    const auto i = ringedIn(n);
    return i ? n.objects[*i] : nullptr;
}

engine::Rect BoardKeys::ringRect() const {
    const engine::GameObject* node = ringed();
    const engine::Camera* cam = engine().mainCamera();
    if (!node || !cam) return area().value_or(engine::Rect{});
    const engine::Vec2 c = cam->worldToScreen(node->position());
    const float side = ui::Theme::nodeSize * cam->pixelsPerUnit();
    return {c.x - side / 2, c.y - side / 2, side, side};
}

void BoardKeys::onKey(engine::NavKey key) {
    const Nodes n = nodes();
    const auto at = ringedIn(n);
    if (!at) return;
    if (key != engine::NavKey::Press) {
        // Repeating an arrow continues its run: on a second Right, `from` is still the node where
        // the first began, while *at is the node it reached. Another arrow, or a start node no
        // longer on the board, begins a new run.
        const auto began = std::find(n.objects.begin(), n.objects.end(), began_.get());
        const bool again = lastArrow_ == key && began != n.objects.end();
        if (!again) began_ = engine::Ref<engine::GameObject>(n.objects[*at]);
        lastArrow_ = key;
        const std::size_t from = again ? static_cast<std::size_t>(began - n.objects.begin()) : *at;
        if (const auto to = nodeways::next(n.board, n.current, from, *at, key, again)) ringed_ = engine::Ref<engine::GameObject>(n.objects[*to]);
        return;
    }
    // A press ends the run, so the same arrow afterwards starts from the ring's new place.
    lastArrow_.reset();
    engine::GameObject* pulsor = n.objects[*at]->child("pulsor");
    auto* rules = pulsor ? pulsor->getComponent<PulsorNode>() : nullptr;
    if (!rules) return;
    // The ring comes back to the stroke's node, wherever the press leaves it.
    ringed_.reset();
    rules->pressNode();
}
