// The query world behind Physics2D: every enabled collider as a fixture of a static Box2D body.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

#include <memory>
#include <vector>

namespace engine {

class Collider2D;

// The engine owns one; colliders join it while they are active and enabled. Moves, layer changes
// and shape changes are seen by the next query: dirty colliders are synced when a query begins.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine.
    static PhysicsWorld& Current();

    // Longer casts are cut to this: far beyond any playfield, so it reads as unlimited.
    static constexpr float maxCastLength = 1000;

    // Nearest hit within `length` of `origin` along `direction` (see Physics2D).
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float length, LayerMask mask);
    // Every hit within `length`, nearest first (see Physics2D).
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float length, LayerMask mask);
    // The first-created collider in `mask` that contains `point` or has it on its outline.
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask);

private:
    friend class Collider2D;
    struct Impl;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void MarkDirty(Collider2D& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
