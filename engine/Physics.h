#pragma once
// 2D colliders on world objects and the orthographic camera that turns screen points into world points.
// A ray through a screen point hits every collider under it, at any distance.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider : public Component {
public:
    Collider() { addKind(kColliderKind); }
    Vec2 offset;  // in the object's local space
    virtual bool containsWorldPoint(Vec2 world) const = 0;
    // The screen-facing box of the collider in world units: centre and half extents.
    virtual void worldBox(Vec2& centre, Vec2& halfExtents) const = 0;
};

class CircleCollider : public ComponentOf<CircleCollider, Collider> {
public:
    float radius = 0.5f;  // local units; scaled by the object's larger scale axis
    bool containsWorldPoint(Vec2 world) const override;
    void worldBox(Vec2& centre, Vec2& halfExtents) const override;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    Vec2 size{1, 1};  // local units
    bool containsWorldPoint(Vec2 world) const override;
    void worldBox(Vec2& centre, Vec2& halfExtents) const override;
};

// Orthographic, looking along +z; the view shows 2 * orthographicSize world units from bottom to top.
class Camera : public ComponentOf<Camera> {
public:
    Camera() { addKind(kCameraKind); }
    float orthographicSize = 5;
    Color background{0, 0, 0, 1};
    // Screen pixels (origin top-left, y down) to a world point on the camera's plane z = 0.
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
};

}  // namespace engine
