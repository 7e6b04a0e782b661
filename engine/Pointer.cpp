#include "engine/Pointer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/UI.h"

namespace engine {

namespace {
bool buttonLockedOn(const GameObject& o) {
    const Button* b = o.getComponent<Button>();
    return b && !b->interactable;
}

// Down an active object: what it is laid out on and whether it is locked come from above, so each is found
// once per object rather than by a walk up from every control. A canvas inside the walked one that keeps
// its own order is left to itself.
void collectWidgets(GameObject& o, PlacedWidget above, std::vector<PlacedWidget>& out) {
    if (o.isDestroyed() || !o.activeSelf()) return;
    if (const Canvas* c = o.getComponent<Canvas>()) {
        if (above.canvas && c->overrideSorting) return;
        above.canvas = c;
    }
    above.buttonLocked = above.buttonLocked || buttonLockedOn(o);
    for (const auto& c : o.components())
        if (auto* w = c->as<Widget>(); w && w->enabled() && !w->isDestroyed()) {
            above.widget = w;
            out.push_back(above);
        }
    for (const auto& ch : o.children()) collectWidgets(*ch, above, out);
}
}  // namespace

std::vector<Canvas*> canvasesInOrder(const Engine& engine) {
    std::vector<Canvas*> canvases;
    const GameObject* seen = nullptr;  // an object counts with its first canvas only
    for (Component* c : engine.activeComponents()) {
        auto* canvas = c->as<Canvas>();
        if (!canvas || canvas->isDestroyed() || &canvas->gameObject() == seen) continue;
        seen = &canvas->gameObject();
        if (canvas->enabled()) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

std::vector<PlacedWidget> widgetsInOrder(Canvas& canvas) {
    std::vector<PlacedWidget> widgets;
    GameObject& top = canvas.gameObject();
    if (!top.activeInHierarchy()) return widgets;
    PlacedWidget above;
    for (const GameObject* p = top.parent(); p && !above.buttonLocked; p = p->parent()) above.buttonLocked = buttonLockedOn(*p);
    collectWidgets(top, above, widgets);
    return widgets;
}

PointerRouter::Hit PointerRouter::hitTest(Vec2 screen) const {
    // The bars around the 9:16 view show nothing, so nothing there takes a press.
    if (!engine_.view().viewport.contains(screen)) return {};
    auto canvases = canvasesInOrder(engine_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto widgets = widgetsInOrder(**it);
        for (auto placed = widgets.rbegin(); placed != widgets.rend(); ++placed) {
            const Widget* w = placed->widget;
            if (!w->raycastTarget || !w->screenRect(mappingOf(placed->canvas, engine_)).contains(screen)) continue;
            // The press belongs to the nearest object, from the control up, that takes presses.
            for (GameObject* o = &w->gameObject(); o; o = o->parent()) {
                for (const auto& c : o->components())
                    if (c->isActiveAndEnabled() && c->handlesPointer()) return {o, true};
                if (o == &(*it)->gameObject()) break;
            }
            return {};  // a picture that takes no presses still covers what lies below it
        }
    }
    const Camera* cam = engine_.mainCamera();
    if (!cam) return {};
    GameObject* best = nullptr;
    float bestZ = 0;
    for (Collider* c : engine_.raycastAll(screen)) {
        const float z = c->gameObject().position().z;
        if (!best || z <= bestZ) {  // nearer the camera wins; on a tie the later one, drawn on top
            best = &c->gameObject();
            bestZ = z;
        }
    }
    return {best, false};
}

std::optional<ControlStop> PointerRouter::stopOf(GameObject& o, Rect r) const {
    const Toggle* toggle = o.getComponent<Toggle>();
    if (toggle && !toggle->interactable) return std::nullopt;
    bool takes = false;
    for (const auto& c : o.components()) takes = takes || (c->isActiveAndEnabled() && c->handlesPointer());
    if (!takes) return std::nullopt;
    if (hitTest(r.centre()).object != &o) return std::nullopt;
    return ControlStop{&o, r};
}

std::vector<ControlStop> PointerRouter::reachableControls() const {
    std::vector<ControlStop> stops;
    for (Canvas* canvas : canvasesInOrder(engine_)) {
        const CanvasMapping mapping = mappingOf(canvas, engine_);
        for (const PlacedWidget& placed : widgetsInOrder(*canvas)) {
            GameObject& o = placed.widget->gameObject();
            // An object's first control gives its rectangle; a locked one is no stop.
            if (placed.buttonLocked || o.getComponent<Widget>() != placed.widget) continue;
            if (auto stop = stopOf(o, placed.widget->screenRect(mapping))) stops.push_back(*stop);
        }
    }
    return stops;
}

std::optional<ControlStop> PointerRouter::reachableControl(GameObject& o) const {
    const Widget* w = o.getComponent<Widget>();
    if (!w || !w->isActiveAndEnabled() || !w->onEnabledCanvas()) return std::nullopt;
    for (const GameObject* p = &o; p; p = p->parent())
        if (buttonLockedOn(*p)) return std::nullopt;
    return stopOf(o, w->screenRect());
}

void PointerRouter::click(GameObject& o) {
    Ref<GameObject> keep(&o);
    deliver(o, [](Component& c) { c.onPointerDown(); });
    if (keep) deliver(o, [](Component& c) { c.onPointerUp(); });
    if (keep) deliver(o, [](Component& c) { c.onPointerClick(); });
}

void PointerRouter::deliver(GameObject& o, void (*call)(Component&)) {
    const auto comps = o.components();
    for (const auto& c : comps)
        if (c->isActiveAndEnabled()) call(*c);
}

void PointerRouter::dispatch(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        if (e.kind != InputEvent::Kind::Pointer || e.touchId > 0 || e.phase == PointerPhase::Move) continue;
        const Vec2 p{e.x, e.y};
        if (e.phase == PointerPhase::Down) {
            const Hit hit = hitTest(p);
            pressed_ = Ref<GameObject>(hit.object);
            pressedControl_ = hit.control;
            if (hit.object) deliver(*hit.object, [](Component& c) { c.onPointerDown(); });
            continue;
        }
        GameObject* target = pressed_.get();
        pressed_.reset();
        if (!target) continue;
        Ref<GameObject> keep(target);
        deliver(*target, [](Component& c) { c.onPointerUp(); });
        if (pressedControl_ && e.phase == PointerPhase::Up && keep.get() && hitTest(p).object == keep.get())
            deliver(*keep.get(), [](Component& c) { c.onPointerClick(); });
    }
}

}  // namespace engine
