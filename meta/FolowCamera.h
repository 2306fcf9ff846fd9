// Keeps an object level with the main camera, so a backdrop stays behind whatever the camera shows.
#pragma once

#include "platform/scene/Component.h"

namespace tarrow {

class FolowCamera : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace tarrow
