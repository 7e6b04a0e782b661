#pragma once
// Screen controls in the portrait canvas of 720 x 1280 reference pixels, origin at the centre, y up,
// scaled to the window. A control's object position is its centre in canvas pixels (through its parents).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

namespace engine {

class Camera;
class Engine;

inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// Marks the root of a group of controls; disabling it hides and disables the whole group.
class Canvas : public ComponentOf<Canvas> {
public:
    Canvas() { addKind(kCanvasKind); }
    int sortOrder = 0;  // higher canvases draw on top and take the pointer first
    // A canvas inside another is drawn with it as well as on its own, unless it keeps to its own order:
    // then only its own `sortOrder` places it (the fade mask inside a screen's canvas, over the banner).
    bool overrideSorting = false;
    // A canvas in the world (labels on board pieces): its controls sit at world positions, and one canvas
    // pixel is 0.01 world units, seen through the main camera.
    bool worldSpace = false;
};

// How the controls of a canvas land in the window; worked out once for all the controls of a canvas.
struct CanvasMapping {
    bool worldSpace = false;
    const Camera* camera = nullptr;  // a world-space canvas's: the main camera
    float scale = 1;                 // window pixels per canvas pixel (0: a world-space canvas without a camera)
};
// For the controls of `canvas` (none: controls outside every canvas, mapped as on a screen canvas).
CanvasMapping mappingOf(const Canvas* canvas, const Engine& engine);

// Anything with a rectangle on the canvas.
class Widget : public Component {
public:
    Widget() { addKind(kWidgetKind); }
    Vec2 size{100, 100};
    bool raycastTarget = true;  // blocks the pointer from what lies below
    // Centre in canvas pixels, through the parents.
    Vec2 canvasCentre() const;
    Vec2 scaledSize() const;
    // Window pixels, origin top-left.
    Rect screenRect() const;
    // The same, on a canvas mapped already (the one nearest above the control).
    Rect screenRect(const CanvasMapping& on) const;
    // Window pixels per canvas pixel for this control.
    float screenScale() const;
    bool onEnabledCanvas() const;
};

class Image : public ComponentOf<Image, Widget> {
public:
    Image() { addKind(kImageKind); }
    std::shared_ptr<Texture> sprite;  // none fills the rectangle with the colour
    Color color;
    float border = 0;  // nine-slice border in texture pixels, drawn at that many canvas pixels
};

class Text : public ComponentOf<Text, Widget> {
public:
    Text() {
        addKind(kTextKind);
        raycastTarget = false;
    }
    std::string text;
    float fontSize = 36;  // canvas pixels
    Color color;
    TextAlign alignment = TextAlign::MiddleCenter;
    std::shared_ptr<Font> font;  // none: the engine's default font
};

// A click is the pointer going down and up on the same button; it calls onClick with the button's object.
class Button : public ComponentOf<Button> {
public:
    Button() { addKind(kButtonKind); }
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
    // Shows a state without notifying: a screen showing what is stored changes nothing.
    void showIsOn(bool on);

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
    int stepsAtRest() const override { return laidOut() ? kAtRest : 0; }

protected:
    // Again only once the tree or the settings have changed since the last layout.
    void update() override {
        if (!laidOut()) arrange();
    }

private:
    struct Layout {
        std::uint64_t tree = 0;
        Vec2 cellSize, spacing;
        int columns = 0;
        bool operator==(const Layout&) const = default;
    };
    Layout current() const;
    bool laidOut() const { return laidOut_ && *laidOut_ == current(); }
    std::optional<Layout> laidOut_;
};

}  // namespace engine
