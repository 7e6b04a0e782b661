/*
 * Turns a held pointer into node presses and stretches a cloned sprite from the last accepted node
 * to the pointer. A press sets startDraw; each update then raycasts at the pointer, presses the
 * nodes it hits and, unless FailLink is set, makes the hit object the band's anchor and sets
 * picked. Releasing the pointer or ending the attempt clears both flags and moves the band out of
 * sight.
 */
#include "board/DragDraw.h"

#include <cmath>

#include "board/MainScript.h"
#include "board/PulsorNode.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "game/GameData.h"

namespace {
// Where the band waits, out of sight, when no stroke is being drawn.
constexpr engine::Vec3 kAway{-999999, 0, 0};
}  // namespace

void DragDraw::start() {
    linkLine = engine::Ref<engine::GameObject>(engine().find("white"));
    if (engine::GameObject* white = linkLine.get()) {
        engine::GameObject& band = engine().clone(*white);
        band.setName("fakeline");
        fakeline = engine::Ref<engine::GameObject>(&band);
        // The template's full width, by which update divides the wanted length to get the band's
        // scale.
        if (const auto* sprite = white->getComponent<engine::SpriteRenderer>()) oriSize = sprite->bounds().extents.x * 2;
    } else {
        engine::log::write("drag: the play screen lacks the band template \"white\"");
    }
    engine::GameObject* cam = engine().find("gameCam");
    myCam = engine::Ref<engine::Camera>(cam ? cam->getComponent<engine::Camera>() : nullptr);
    if (!myCam) engine::log::write("drag: the play screen lacks the camera \"gameCam\"");
}

void DragDraw::hideBand() {
    startDraw = false;
    picked = false;
    if (engine::GameObject* band = fakeline.get()) band->setPosition(kAway);
}

void DragDraw::onPointerUp() { hideBand(); }

void DragDraw::update() {
    engine::Camera* cam = myCam.get();
    const engine::Vec2 pointer = engine().input().pointerPosition();
    if (startDraw) {
        const GameData& data = GameData::getInstance();
        // The stroke ends with the attempt: failed, won, or out of time under the game-over panel.
        const MainScript* main = data.main.get();
        if (data.isfail || data.isWin || (main && main->timeIsUp())) {
            hideBand();
            return;
        }
        std::vector<engine::Ref<engine::Collider>> hits;
        for (engine::Collider* hit : engine().raycastAll(pointer)) hits.emplace_back(hit);
        for (const auto& ref : hits) {
            // A press can end the attempt and take the board with it; later hits may be gone.
            engine::Collider* hit = ref.get();
            if (!hit) continue;
            engine::GameObject& o = hit->gameObject();
            // Only a collider whose parent's name contains "node" counts; whatever else lies under
            // the pointer is passed over.
            if (!o.parent() || o.parent()->name().find("node") == std::string::npos) continue;
            engine::Ref<engine::GameObject> target(&o);
            if (auto* node = o.getComponent<PulsorNode>()) node->pressNode();
            // The press may have destroyed this very object, so the reference is tested before o
            // is used again.
            if (!target) continue;
            // Read after the press; while it is set, the band keeps the anchor it had.
            if (!GameData::getInstance().FailLink) {
                cPickNode = target;
                picked = true;
                if (engine::GameObject* band = fakeline.get()) band->setPosition(o.position());
            }
        }
    }
    if (!picked || !cam) return;
    engine::GameObject* band = fakeline.get();
    engine::GameObject* from = cPickNode.get();
    // The anchor can go with the board while the band is still out, so it is looked up afresh in
    // each update.
    if (!band || !from) {
        hideBand();
        return;
    }
    const engine::Vec3 m = cam->screenToWorld(pointer);
    const engine::Vec3 q = from->position();
    const float length = std::hypot(m.x - q.x, m.y - q.y);
    // A length of 3 with an oriSize of 1.5 gives a scale of 2; an unknown width gives 0 instead of
    // a division by zero.
    band->setLocalScale({oriSize > 0 ? length / oriSize : 0, 1, 0});
    const engine::Vec3 b = band->position();
    band->setRotation(std::atan2(m.y - b.y, m.x - b.x) * engine::kRadToDeg);
}
