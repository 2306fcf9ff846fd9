// Text standing in the world, such as the number on a tile: drawn by the cameras like any renderer.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

#include <string>

namespace engine {

class TextRenderer : public Renderer {
public:
    std::string text;
    // Height of a line in world units; the pixel size follows the camera's zoom.
    float characterSize = 0.5f;
    // The box the text is laid out in, in world units, centred on the object.
    Vector2 boxSize{1, 1};
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color outline = Color::Clear();
    // A long text shrinks to fit the box instead of spilling over.
    bool shrinkToFit = true;

    void Draw(DrawList& list, const Camera& camera) const override;
};

}  // namespace engine
