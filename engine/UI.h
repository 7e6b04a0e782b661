#pragma once
// Screen controls in the portrait canvas of 720 x 1280 reference pixels, origin at the centre, y up,
// scaled to the window. A control's object position is its centre in canvas pixels (through its parents).
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

namespace engine {

inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// Marks the root of a group of controls; disabling it hides and disables the whole group.
class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;  // higher canvases draw on top and take the pointer first
    // A canvas in the world (labels on board pieces): its controls sit at world positions, and one canvas
    // pixel is 0.01 world units, seen through the main camera.
    bool worldSpace = false;
};

// Anything with a rectangle on the canvas.
class Widget : public Component {
public:
    Vec2 size{100, 100};
    bool raycastTarget = true;  // blocks the pointer from what lies below
    // Centre in canvas pixels, through the parents.
    Vec2 canvasCentre() const;
    Vec2 scaledSize() const;
    // Window pixels, origin top-left.
    Rect screenRect() const;
    // Window pixels per canvas pixel for this control.
    float screenScale() const;
    bool onEnabledCanvas() const;
};

class Image : public ComponentOf<Image, Widget> {
public:
    std::shared_ptr<Texture> sprite;  // none fills the rectangle with the colour
    Color color;
    float border = 0;  // nine-slice border in texture pixels, drawn at that many canvas pixels
};

class Text : public ComponentOf<Text, Widget> {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;  // canvas pixels
    Color color;
    TextAlign alignment = TextAlign::MiddleCenter;
    std::shared_ptr<Font> font;  // none: the engine's default font
};

// A click is the pointer going down and up on the same button; it calls onClick with the button's object.
class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    std::function<void(GameObject&)> onClick;

protected:
    bool handlesPointer() const override { return true; }
    void onPointerDown() override;
    void onPointerUp() override;
    void onPointerClick() override;

private:
    // A held button shrinks a little and comes back to its resting scale on release.
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
};

// An on/off switch; clicking flips it and notifies. `graphic` is shown while it is on.
class Toggle : public ComponentOf<Toggle> {
public:
    bool interactable = true;
    Ref<GameObject> graphic;
    std::function<void(Toggle&)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies only when the value changes.
    void setIsOn(bool on);

protected:
    bool handlesPointer() const override { return true; }
    void onPointerClick() override;
    void awake() override;

private:
    bool isOn_ = false;
};

// Lays out the active children in rows from the upper left, `columns` to a row, centred on the object.
class GridLayout : public ComponentOf<GridLayout> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int columns = 1;
    void arrange();

protected:
    void update() override { arrange(); }
};

}  // namespace engine
