// A rectangle collider, axis-aligned in its object's frame.
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    // Width and height in the object's local units; 1 by 1 unless set.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);

protected:
    ColliderShape Shape(Vector2 scale) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
