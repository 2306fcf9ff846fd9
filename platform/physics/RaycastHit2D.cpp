/*
 * Reaches a hit's transform through its collider, so a destroyed collider gives null.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/scene/Transform.h"

namespace engine {

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
