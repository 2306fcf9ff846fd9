// Draws a sprite at its object's world position, rotation and scale.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"

#include <array>
#include <memory>

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  // null: nothing is drawn
    Color color = Color::White();
    // Mirror the picture about its pivot; only the drawing changes.
    bool flipX = false;
    bool flipY = false;

    // The world box the picture covers; empty at the object's position without a sprite.
    Bounds bounds() const;
    void Draw(DrawList& list, const Camera& camera) const override;

private:
    // Lower-left, lower-right, upper-right, upper-left of the picture, in world units.
    std::array<Vector2, 4> WorldCorners() const;
};

}  // namespace engine
