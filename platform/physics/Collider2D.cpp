/*
 * Ties a collider's enabled time, moves and outline changes to the query world.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::SetOffset(Vector2 value) {
    offset_ = value;
    MarkShapeDirty();
}

void Collider2D::OnEnable() {
    ListenToTransform();
    PhysicsWorld::Current().Add(*this);
}

void Collider2D::OnDisable() {
    // A world destroyed first has already cleared this pointer.
    if (world_) world_->Remove(*this);
}

void Collider2D::OnTransformChanged() {
    // shapeDirty_ stays untouched, so a plain move keeps the built outline.
    if (world_) world_->MarkDirty(*this);
}

void Collider2D::MarkShapeDirty() {
    shapeDirty_ = true;
    if (world_) world_->MarkDirty(*this);
}

}  // namespace engine
