/*
 * Picks one axis out of the movement the current engine's input reports at the call.
 */
#include "menus/Helper.h"

#include "engine/Engine.h"

float Helper::GetMouseAxis(MouseAxis axis) {
    const engine::Vec2 moved = engine::Engine::current().input().mouseAxis();
    switch (axis) {
        case MouseAxis::x: return moved.x;
        case MouseAxis::y: return moved.y;
    }
    return 0;
}
