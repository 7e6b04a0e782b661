#pragma once
// Delivers pointer presses: to the topmost control under the pointer (canvases above the world), else to
// the nearest collider. The release goes to whatever took the press; a control that sees both clicks.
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

// Enabled canvases from the bottom one up, and a canvas's active controls in drawing order.
std::vector<Canvas*> canvasesInOrder(const Engine& engine);
std::vector<Widget*> widgetsInOrder(Canvas& canvas);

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

private:
    void deliver(GameObject& o, void (*call)(Component&));
    Engine& engine_;
    Ref<GameObject> pressed_;
    bool pressedControl_ = false;
};

}  // namespace engine
