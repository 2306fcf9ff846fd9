// The result of casting a ball's next segment: where it ends and what it hits there.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace tarrow {

struct ParamMovingWeapon {
    engine::Vector2 vtTarget;        // the hit point, or (0, 0) when nothing was hit
    engine::RaycastHit2D hitTarget;  // empty when nothing was hit
};

}  // namespace tarrow
