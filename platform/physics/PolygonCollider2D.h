// A convex polygon collider of 3 to 8 points.
#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    // Corners in the object's local units; the outline is their convex hull. With fewer than 3
    // distinct points, more than 8, or no area, the collider is logged and hits nothing.
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);

protected:
    ColliderShape Shape(Vector2 scale) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
