#pragma once
// A picture in the world: drawn at its object's transform, tinted by its colour.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis
};

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpriteRenderer() { addKind(kSpriteKind); }
    std::shared_ptr<Texture> sprite;  // none draws a solid rectangle of the colour
    Color color;
    Vec2 size{1, 1};         // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 across the picture from its lower-left corner; the object's position
    int sortingOrder = 0;    // higher draws later, on top
    float border = 0;        // nine-slice border in texture pixels

    // The world-space box around the turned and scaled picture.
    Bounds bounds() const;
};

}  // namespace engine
