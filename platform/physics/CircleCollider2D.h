// A circle collider.
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    // In the object's local units; 0.5 unless set. A non-uniform scale uses its larger axis.
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    ColliderShape Shape(Vector2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
