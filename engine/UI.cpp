/*
 * Measures controls, answers pointer events on buttons and toggles, and lays out grids. For a
 * window rectangle, the nearest canvas at or above the control first gives the mapping, from the
 * view or from the main camera; the control's position and scaled size then go through it. Buttons
 * remember their resting scale between press and release, and a grid remembers the settings and
 * tree version of its last layout.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

Vec2 Widget::canvasCentre() const {
    const Vec3 p = gameObject().position();
    return {p.x, p.y};
}

Vec2 Widget::scaledSize() const {
    const Vec3 s = gameObject().lossyScale();
    // Absolute values keep the size positive for an object mirrored by a negative scale.
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

namespace {
const Canvas* canvasOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->getComponent<Canvas>()) return c;
    return nullptr;
}
}  // namespace

CanvasMapping mappingOf(const Canvas* canvas, const Engine& engine) {
    CanvasMapping m;
    if (canvas && canvas->worldSpace) {
        m.worldSpace = true;
        m.camera = engine.mainCamera();
        // A camera showing 80 pixels per unit makes one canvas pixel 0.8 window pixels.
        m.scale = m.camera ? m.camera->pixelsPerUnit() * 0.01f : 0.0f;
    } else {
        m.scale = engine.view().canvasScale;
    }
    return m;
}

float Widget::screenScale() const { return mappingOf(canvasOf(gameObject()), engine()).scale; }

Rect Widget::screenRect() const { return screenRect(mappingOf(canvasOf(gameObject()), engine())); }

Rect Widget::screenRect(const CanvasMapping& on) const {
    Vec2 c;
    if (!on.worldSpace)
        c = engine().view().canvasToScreen(canvasCentre());
    else if (on.camera)
        c = on.camera->worldToScreen(gameObject().position());
    const Vec2 s = scaledSize() * on.scale;
    return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

bool Widget::onEnabledCanvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) return c->enabled();
    return false;
}

void Button::onPointerDown() {
    if (!interactable) return;
    pressed_ = true;
    restScale_ = gameObject().localScale();
    gameObject().setLocalScale(restScale_ * 0.94f);
}

void Button::onPointerUp() {
    // Asks whether it was pressed, not whether it is interactable, so a button switched off while
    // held still regains its scale.
    if (!pressed_) return;
    pressed_ = false;
    gameObject().setLocalScale(restScale_);
}

void Button::onPointerClick() {
    if (interactable && onClick) onClick(gameObject());
}

void Toggle::awake() {
    if (GameObject* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the callback, which therefore reads the new state.
    isOn_ = on;
    if (GameObject* g = graphic.get()) g->setActive(on);
    if (onValueChanged) onValueChanged(*this);
}

void Toggle::showIsOn(bool on) {
    isOn_ = on;
    if (GameObject* g = graphic.get()) g->setActive(on);
}

void Toggle::onPointerClick() {
    if (interactable) setIsOn(!isOn_);
}

GridLayout::Layout GridLayout::current() const { return {engine().treeVersion(), cellSize, spacing, columns}; }

void GridLayout::arrange() {
    // Recorded before the early return, so a grid with nothing to place is also at rest until
    // something changes.
    laidOut_ = current();
    std::vector<GameObject*> cells;
    for (const auto& ch : gameObject().children())
        if (ch->activeSelf() && !ch->isDestroyed()) cells.push_back(ch.get());
    if (cells.empty() || columns < 1) return;
    const int cols = std::min<int>(columns, static_cast<int>(cells.size()));
    // Rounds up: 5 cells in 3 columns take 2 rows. With cells of 100 and spacing of 10 the block
    // is 320 x 210, and the fifth cell, column 1 of row 1, lands at x 0, y -55.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const float width = cols * cellSize.x + (cols - 1) * spacing.x;
    const float height = rows * cellSize.y + (rows - 1) * spacing.y;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const float x = -width / 2 + cellSize.x / 2 + col * (cellSize.x + spacing.x);
        const float y = height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y);
        const Vec3 p = cells[i]->localPosition();
        cells[i]->setLocalPosition({x, y, p.z});
    }
}

}  // namespace engine
