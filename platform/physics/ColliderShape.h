// The outline a collider hands to the query world: a box, a circle or a convex polygon, already scaled.
#pragma once

#include "platform/math/Vector2.h"

#include <vector>

namespace engine {

// In the frame of the collider's object (world scale applied, not its rotation or position).
struct ColliderShape {
    enum class Kind { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    Vector2 center;               // box and circle
    Vector2 halfSize;             // box
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon: the outline is their convex hull
};

}  // namespace engine
