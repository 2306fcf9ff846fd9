// A component that draws in screen space over the world, as a UI canvas does.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

namespace engine {

class Overlay : public Component {
public:
    // Overlays draw after every camera, lowest order first; equal orders in creation order.
    int sortingOrder = 0;
    virtual void DrawOverlay(DrawList& list, Vector2 screenSize) = 0;
};

}  // namespace engine
