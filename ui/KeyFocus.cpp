/*
 * Keeps track of which stop has the key focus and draws the ring round it. Each update lets a
 * pointer press hide the ring, passes the step's keys to handle(), then has placeRing() put the
 * ring where the focus now is. The focus is held as references and looked up again through
 * current() at each use, and stops() is gathered afresh when a move or a lost focus needs a
 * target. Text fields read the same state through focused().
 */
#include "ui/KeyFocus.h"

#include <algorithm>

#include "engine/Engine.h"
#include "ui/FocusMoves.h"
#include "ui/Layers.h"

namespace ui {

using engine::NavKey;

void KeyFocus::awake() { engine().markPersistent(gameObject()); }

std::vector<KeyFocus::Stop> KeyFocus::stops() const {
    std::vector<Stop> all;
    for (const engine::ControlStop& c : engine().reachableControls()) all.push_back({c.object, nullptr, c.rect});
    for (KeyStop* k : engine().findComponents<KeyStop>())
        if (const auto area = k->area()) all.push_back({&k->gameObject(), k, *area});
    return all;
}

std::optional<KeyFocus::Stop> KeyFocus::current() const {
    engine::GameObject* o = on_.get();
    if (!o) return std::nullopt;
    // An empty onKeys_ means a plain control. A part that is inactive or has no area ends the
    // focus here instead of being looked up as a control.
    if (KeyStop* k = onKeys_.get()) {
        const auto area = k->isActiveAndEnabled() ? k->area() : std::nullopt;
        if (area) return Stop{o, k, *area};
        return std::nullopt;
    }
    if (const auto c = engine().reachableControl(*o)) return Stop{o, nullptr, c->rect};
    return std::nullopt;
}

// Needs at least one stop, since the last line takes the front of the reading order; both callers
// check for an empty list. A leading part wins over a marked control, and that over reading order.
KeyFocus::Stop KeyFocus::first(const std::vector<Stop>& all) const {
    for (const Stop& s : all)
        if (s.keys && s.keys->leads()) return s;
    for (const Stop& s : all)
        if (!s.keys && s.object->getComponent<FirstFocus>()) return s;
    std::vector<engine::Rect> rects;
    for (const Stop& s : all) rects.push_back(s.rect);
    return all[focus::readingOrder(rects).front()];
}

void KeyFocus::moveTo(const Stop& stop) {
    on_ = engine::Ref<engine::GameObject>(stop.object);
    onKeys_ = engine::Ref<KeyStop>(stop.keys);
}

void KeyFocus::handle(NavKey key) {
    const std::optional<Stop> at = current();
    if (!shown_ || !at) {
        // The first key shows the ring, and a focus gone (its dialog closed) comes back on the first stop.
        shown_ = true;
        if (!at) {
            const std::vector<Stop> all = stops();
            if (!all.empty()) moveTo(first(all));
        }
        return;
    }
    if (key == NavKey::Press) {
        if (KeyStop* k = at->keys) k->onKey(key);
        else engine().click(*at->object);
        return;
    }
    // The press is already dealt with, so what goes to the part here is the arrows; Next and
    // Previous are the keys that lead out of it.
    if (at->keys && key != NavKey::Next && key != NavKey::Previous) {
        at->keys->onKey(key);
        return;
    }
    const std::vector<Stop> all = stops();
    std::vector<engine::Rect> rects;
    std::size_t from = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        rects.push_back(all[i].rect);
        if (all[i].object == at->object) from = i;
    }
    if (from == all.size()) return;
    if (key == NavKey::Next || key == NavKey::Previous) {
        const std::vector<std::size_t> order = focus::readingOrder(rects);
        const auto place = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
        const std::size_t n = order.size();
        // Both ways wrap round. With three stops, Next from place 2 gives 3 % 3 = 0, and Previous
        // from place 0 gives (0 + 3 - 1) % 3 = 2; adding n before taking 1 keeps the unsigned sum
        // from going below zero.
        moveTo(all[order[(key == NavKey::Next ? place + 1 : place + n - 1) % n]]);
        return;
    }
    if (const auto to = focus::towards(rects, from, key)) moveTo(all[*to]);
}

bool KeyFocus::placeRing() {
    engine::Image* image = ring.get();
    if (!image) return false;
    engine::GameObject& o = image->gameObject();
    std::optional<Stop> at = shown_ ? current() : std::nullopt;
    if (shown_ && !at) {
        // Its control went (a new screen, a dialog over it): the ring goes to the first stop there is.
        const std::vector<Stop> all = stops();
        if (!all.empty()) {
            moveTo(first(all));
            at = current();
        }
    }
    if (!at) {
        const bool was = o.activeSelf();
        o.setActive(false);
        return was;
    }
    const engine::View& view = engine().view();
    const engine::Rect r = at->keys ? at->keys->ringRect() : at->rect;
    const engine::Vec2 c = view.screenToCanvas(r.centre());
    // Stops are measured in window pixels and the ring in canvas units: at a scale of 2, a control
    // 200 pixels wide gets a ring of 100 plus a margin on both sides. A scale of zero or less
    // counts as 1, so nothing is divided by zero.
    const float scale = view.canvasScale > 0 ? view.canvasScale : 1;
    const engine::Vec2 size{r.w / scale + 2 * Theme::focusMargin, r.h / scale + 2 * Theme::focusMargin};
    const engine::Vec3 p = o.localPosition();
    const bool moved = !o.activeSelf() || p.x != c.x || p.y != c.y || image->size != size;
    o.setActive(true);
    if (moved) {
        o.setLocalPosition({c.x, c.y, p.z});
        image->size = size;
    }
    return moved;
}

void KeyFocus::update() {
    const engine::Input& in = engine().input();
    const bool pointer = in.mouseButtonDown() ||
                         std::any_of(in.touches().begin(), in.touches().end(), [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
    const bool wasShown = shown_;
    // Hiding comes before the keys, so a key in the same step as a press shows the ring again.
    if (pointer) shown_ = false;
    for (NavKey key : in.navKeys()) handle(key);
    // placeRing() stands first because the && would skip it after a false term, and the ring must
    // be placed on each update.
    settled_ = !placeRing() && wasShown == shown_ && in.navKeys().empty();
}

KeyFocus& keyFocus(const Kit& kit) {
    engine::GameObject& root = kit.canvas("keyFocus", Layers::focus);
    engine::Image& ring = kit.picture(root, "ring", "focus_ring", {}, {100, 100}, Theme::focus);
    ring.gameObject().setActive(false);
    auto& focus = root.addComponent<KeyFocus>();
    focus.ring = engine::Ref<engine::Image>(&ring);
    return focus;
}

}  // namespace ui
