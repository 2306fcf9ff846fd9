// 2D collision queries (ray casts and point tests against layer masks) and everything they take and return.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RaycastHit2D.h"

#include <vector>

namespace engine {

// Queries see every active and enabled collider at its object's current pose and layer. A ray that
// starts inside or on a collider in the mask hits it at distance 0, at the origin, with the normal
// against the ray. A zero direction tests only the origin. Ties go to the earlier-created collider.
class Physics2D {
public:
    // The nearest hit along the ray, of unlimited length.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                LayerMask layerMask = LayerMask::Everything());
    // The nearest hit within `distance` of the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask);
    // Every hit along the ray, of unlimited length, nearest first (those it starts in at distance 0).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                LayerMask layerMask = LayerMask::Everything());
    // The collider that contains the point or has it on its outline, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::Everything());
};

}  // namespace engine
