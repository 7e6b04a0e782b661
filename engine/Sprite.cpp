/*
 * Finds the box around a sprite by carrying its four corners through the object's transform and
 * keeping the extremes.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const GameObject& o = gameObject();
    for (float fx : {0.0f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            // With size 2 x 1 and a centred pivot the local corners are at x -1 and 1, y -0.5 and
            // 0.5.
            const Vec3 p = o.transformPoint({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0});
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    const float z = o.position().z;
    return {{(minX + maxX) / 2, (minY + maxY) / 2, z}, {(maxX - minX) / 2, (maxY - minY) / 2, 0}};
}

}  // namespace engine
