#pragma once
// What automation sees of a scene: every object as JSON, and where on screen an object is.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

// Window pixels, origin top-left: a control's rectangle, a world object's sprite or collider box, else none.
std::optional<Rect> screenRectOf(const Engine& engine, const GameObject& object);
// The screen point a tap on the object aims at: the centre of its box, or its position through the camera.
std::optional<Vec2> screenPointOf(const Engine& engine, const GameObject& object);
// Every object of the loaded scenes, active or not, in enumeration order.
nlohmann::json dumpObjects(const Engine& engine);

}  // namespace engine
