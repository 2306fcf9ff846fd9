// Widens an orthographic camera on a narrow screen so the background always fills the screen's width.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace tarrow {

class CameraController : public engine::Component {
public:
    // The width the camera showed when created, in world units.
    float sizeX = 0;

    // Grows the camera's size when `screen` would show less than the background's width.
    void Fit(engine::Vector2 screen);

protected:
    void Awake() override;
};

}  // namespace tarrow
