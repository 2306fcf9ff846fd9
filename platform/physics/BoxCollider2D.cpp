/*
 * Turns a box's size and offset into the scaled outline that the query world builds.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 value) {
    size_ = value;
    MarkShapeDirty();
}

ColliderShape BoxCollider2D::Shape(Vector2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = {offset().x * scale.x, offset().y * scale.y};
    // A mirrored scale still gives positive halves: width 2 at scale -3 gives 3.
    shape.halfSize = {std::fabs(size_.x * scale.x) / 2, std::fabs(size_.y * scale.y) / 2};
    return shape;
}

}  // namespace engine
