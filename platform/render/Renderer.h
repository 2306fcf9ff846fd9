// Base of everything a camera draws in the world, and the order renderers are drawn in.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera;

class Renderer : public Component {
public:
    // Lower layers draw first; inside a layer, lower orders; equal orders in creation order.
    int sortingLayer = 0;
    int sortingOrder = 0;
    Material material;

    // Adds this renderer's triangles as `camera` sees them; called while it is active and enabled.
    virtual void Draw(DrawList& list, const Camera& camera) const = 0;
};

}  // namespace engine
