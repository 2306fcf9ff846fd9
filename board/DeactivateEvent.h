// Hides its object from an animation event, which hands a pooled effect back to its pool.
#pragma once

#include "platform/scene/Component.h"

namespace tarrow {

class DeactivateEvent : public engine::Component {
public:
    // Deactivates its own object; bound to the end of the object's animation.
    void DeactivateObject();
};

}  // namespace tarrow
