// Base of the 2D colliders: what ray casts and point queries can hit, on its object's layer.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;

// Queries see a collider while it is active and enabled, at its object's current pose and layer.
class Collider2D : public Component {
public:
    // Shift of the outline from the object's origin, in the object's local units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);

protected:
    // The collider joins the query world while active and enabled; any move of its object marks it
    // for the sync that the next query runs.
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    // The outline for the object's world scale `scale` (offset included).
    virtual ColliderShape Shape(Vector2 scale) const = 0;
    // Call when what Shape returns has changed; the next query rebuilds the outline.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  // set while the query world holds this collider
    int bodySlot_ = -1;              // its place in the world's table of bodies
    bool queued_ = false;            // waits in the world's list of colliders to sync
    bool shapeDirty_ = true;         // the outline must be rebuilt, not only moved
    Vector2 builtScale_;             // the world scale the current outline was built for
    Vector2 offset_;
};

}  // namespace engine
