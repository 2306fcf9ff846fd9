/*
 * Forwards each query to the current physics world, which must exist by then and syncs changed
 * colliders before it answers.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, LayerMask layerMask) {
    // Unlimited length means the world's longest cast.
    return PhysicsWorld::Current().Raycast(origin, direction, PhysicsWorld::maxCastLength, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
    // The world cuts a longer distance to maxCastLength.
    return PhysicsWorld::Current().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, LayerMask layerMask) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, PhysicsWorld::maxCastLength, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    // Among overlapping colliders the earliest-created one is returned.
    return PhysicsWorld::Current().OverlapPoint(point, layerMask);
}

}  // namespace engine
