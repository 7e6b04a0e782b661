#pragma once
// Delivers pointer presses: to the topmost control under the pointer (canvases above the world), else to
// the nearest collider. The release goes to whatever took the press; a control that sees both clicks.
#include <optional>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Component;
class GameObject;
class Canvas;
class Widget;

// A control as the walk down its canvas finds it.
struct PlacedWidget {
    Widget* widget = nullptr;
    const Canvas* canvas = nullptr;  // the nearest canvas on its object or above it: the one it is laid out on
    bool buttonLocked = false;       // a button that cannot be pressed is on its object or above it
};

// Enabled canvases from the bottom one up, and a canvas's active controls in drawing order (parents before
// children).
std::vector<Canvas*> canvasesInOrder(const Engine& engine);
std::vector<PlacedWidget> widgetsInOrder(Canvas& canvas);

// A control the keys can move to.
struct ControlStop {
    GameObject* object = nullptr;
    Rect rect;  // window pixels
};

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : engine_(engine) {}
    void dispatch(const std::vector<InputEvent>& events);

    struct Hit {
        GameObject* object = nullptr;
        bool control = false;
    };
    // What a press at this screen point would reach.
    Hit hitTest(Vec2 screen) const;
    // The controls a press could reach now and work: each object taking presses whose own control's centre
    // a press would reach, not locked (a button that cannot be pressed, a switch that cannot be turned),
    // with its rectangle in window pixels, in the order the canvases draw them.
    std::vector<ControlStop> reachableControls() const;
    // The same for one object: its stop while it is one.
    std::optional<ControlStop> reachableControl(GameObject& o) const;
    // A press and release on `o`, as a tap on it would give: the keys press controls so.
    void click(GameObject& o);

private:
    // `o` laid out at `r` as a stop, when it takes presses and a press at its centre reaches it.
    std::optional<ControlStop> stopOf(GameObject& o, Rect r) const;
    void deliver(GameObject& o, void (*call)(Component&));
    Engine& engine_;
    Ref<GameObject> pressed_;
    bool pressedControl_ = false;
};

}  // namespace engine
