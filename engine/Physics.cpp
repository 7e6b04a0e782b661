/*
 * Tests world points against circle and box colliders, gives each collider's upright world box,
 * and converts between screen pixels and world units for the camera. Circles are tested in world
 * space through their own world box, boxes in the object's local space. Both camera conversions
 * share one scale and the viewport's centre, so each undoes the other in x and y.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

bool CircleCollider::containsWorldPoint(Vec2 world) const {
    Vec2 c, e;
    worldBox(c, e);
    const float dx = world.x - c.x, dy = world.y - c.y;
    // Both half extents are the radius, so e.x serves alone; a point exactly on the rim counts as
    // inside.
    return dx * dx + dy * dy <= e.x * e.x;
}

void CircleCollider::worldBox(Vec2& centre, Vec2& halfExtents) const {
    const Vec3 p = gameObject().transformPoint({offset.x, offset.y, 0});
    const Vec3 s = gameObject().lossyScale();
    // fabs keeps the radius positive on a mirrored object: radius 0.5 at scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    centre = {p.x, p.y};
    halfExtents = {r, r};
}

bool BoxCollider::containsWorldPoint(Vec2 world) const {
    const Vec3 local = gameObject().inverseTransformPoint({world.x, world.y, 0});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

void BoxCollider::worldBox(Vec2& centre, Vec2& halfExtents) const {
    // The start values are inverted so that the first corner replaces them all. Every corner is
    // needed because a turned box reaches further: a 1 by 1 box at 45 degrees has half extents of
    // about 0.71.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const Vec3 p = gameObject().transformPoint({offset.x + sx * size.x, offset.y + sy * size.y, 0});
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    centre = {(minX + maxX) / 2, (minY + maxY) / 2};
    halfExtents = {(maxX - minX) / 2, (maxY - minY) / 2};
}

// A viewport 1000 pixels high with size 5 shows 10 units, so 100 pixels each. The size must not be
// zero.
float Camera::pixelsPerUnit() const { return engine().view().viewport.h / (2 * orthographicSize); }

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const View& v = engine().view();
    const Vec3 c = gameObject().position();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - (v.viewport.x + v.viewport.w / 2)) / ppu, c.y - (screen.y - (v.viewport.y + v.viewport.h / 2)) / ppu, 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const View& v = engine().view();
    const Vec3 c = gameObject().position();
    const float ppu = pixelsPerUnit();
    return {v.viewport.x + v.viewport.w / 2 + (world.x - c.x) * ppu, v.viewport.y + v.viewport.h / 2 - (world.y - c.y) * ppu};
}

}  // namespace engine
