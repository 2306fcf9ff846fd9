/*
 * Turns a circle's radius and offset into the scaled outline for queries.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    radius_ = value;
    MarkShapeDirty();
}

ColliderShape CircleCollider2D::Shape(Vector2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = {offset().x * scale.x, offset().y * scale.y};
    // Radius 0.5 at scale (2, -3) gives 1.5; the sign is dropped.
    shape.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

}  // namespace engine
