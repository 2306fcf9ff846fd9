/*
 * Keeps a polygon's corners in local units and hands them out for the world's fixture, moved by
 * the offset before scaling, so scale stretches the offset too.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    points_ = std::move(value);
    MarkShapeDirty();
}

ColliderShape PolygonCollider2D::Shape(Vector2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points.reserve(points_.size());
    for (Vector2 p : points_)
        shape.points.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    return shape;
}

}  // namespace engine
