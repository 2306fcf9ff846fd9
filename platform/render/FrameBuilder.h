// Turns the loaded scenes into one frame's draw list: every camera's world view, then the overlays.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/DrawList.h"

namespace engine {

class FrameBuilder {
public:
    // Cameras in depth order, each clearing to its background and drawing the renderers it sees sorted
    // by layer, order and creation; then every active overlay by its sorting order.
    static void Build(DrawList& list, Vector2 screenSize);
};

}  // namespace engine
