/*
 * Turns scene objects into screen boxes, tap points and a JSON array. The three functions build on
 * each other: the point is the centre of the box when there is one, and the dump tries the box
 * first, then the point. A widget supplies its own rectangle, while world objects are projected by
 * the main camera and get no place on screen without one.
 */
#include "engine/Inspector.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace engine {

namespace {
nlohmann::json colorJson(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
}  // namespace

std::optional<Rect> screenRectOf(const Engine& engine, const GameObject& o) {
    // Comes before the camera check, so a widget has a rectangle even with no main camera.
    for (const auto& c : o.components())
        if (auto* w = c->as<Widget>()) return w->screenRect();
    const Camera* cam = engine.mainCamera();
    if (!cam) return std::nullopt;
    Vec2 centre, half;
    bool found = false;
    if (const auto* s = o.getComponent<SpriteRenderer>()) {
        const Bounds b = s->bounds();
        centre = {b.center.x, b.center.y};
        half = {b.extents.x, b.extents.y};
        found = true;
    } else if (const auto* col = o.getComponent<Collider>()) {
        col->worldBox(centre, half);
        found = true;
    }
    if (!found) return std::nullopt;
    // Smaller x with larger y is the screen's top-left, since screen y grows down: centre (2, 3)
    // with half (1, 0.5) projects (1, 3.5), then (3, 2.5).
    const Vec2 a = cam->worldToScreen({centre.x - half.x, centre.y + half.y, 0});
    const Vec2 b = cam->worldToScreen({centre.x + half.x, centre.y - half.y, 0});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

std::optional<Vec2> screenPointOf(const Engine& engine, const GameObject& o) {
    if (auto r = screenRectOf(engine, o)) return r->centre();
    const Camera* cam = engine.mainCamera();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(o.position());
}

nlohmann::json dumpObjects(const Engine& engine) {
    nlohmann::json all = nlohmann::json::array();
    engine.forEachObject([&](GameObject& o) {
        nlohmann::json j;
        j["name"] = o.name();
        j["path"] = o.path();
        j["active"] = o.activeInHierarchy();
        // Without a box, the projected position is written with zero size; without a camera too,
        // the key is left out.
        if (auto r = screenRectOf(engine, o))
            j["screen"] = {r->x, r->y, r->w, r->h};
        else if (auto p = screenPointOf(engine, o))
            j["screen"] = {p->x, p->y, 0, 0};
        nlohmann::json types = nlohmann::json::array();
        // Components share these keys, so the last one wins: an Image followed by a Text reports
        // the Text's color.
        for (const auto& c : o.components()) {
            types.push_back(c->typeName());
            if (auto* s = c->as<SpriteRenderer>()) j["color"] = colorJson(s->color);
            if (auto* img = c->as<Image>()) {
                j["color"] = colorJson(img->color);
                j["enabled"] = img->enabled();
            }
            if (auto* t = c->as<Text>()) {
                j["text"] = t->text;
                j["color"] = colorJson(t->color);
                j["enabled"] = t->enabled();
            }
            if (auto* b = c->as<Button>()) j["interactable"] = b->interactable;
            if (auto* tg = c->as<Toggle>()) {
                j["isOn"] = tg->isOn();
                j["interactable"] = tg->interactable;
            }
        }
        j["components"] = types;
        all.push_back(std::move(j));
    });
    return all;
}

}  // namespace engine
