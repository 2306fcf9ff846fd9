// What a 2D ray cast reports: where it hit, the surface there and the collider.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Object.h"

namespace engine {

class Transform;

// A copyable value; with no collider (nothing hit) every other field is zero.
struct RaycastHit2D {
    Vector2 point;             // where the ray met the collider (the origin for a ray that starts inside)
    Vector2 normal;            // unit surface normal there; the reverse of the ray for one that starts inside
    float distance = 0;        // from the origin along the normalised direction, in world units
    float fraction = 0;        // the same as distance: casts are measured in world units, not in lengths
    Vector2 centroid;          // a ray has no extent: the same as point
    Ref<Collider2D> collider;  // reads empty once the collider is destroyed

    // The collider's transform, or nullptr when there is none.
    Transform* transform() const;
    // Something was hit and is still there.
    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
