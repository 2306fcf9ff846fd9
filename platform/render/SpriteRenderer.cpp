// Places a sprite's quad in the world from its pivot, size and the object's transform.
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"

namespace engine {

// Turns a sprite into four world corners, which bounds() encloses in a box and Draw() projects
// through the camera into a tinted quad. WorldCorners reads the sprite unchecked, so both callers
// test for null first. Flips negate the edges about the pivot: with edges -0.5 and 1.5, flipX
// gives 0.5 and -1.5.
std::array<Vector2, 4> SpriteRenderer::WorldCorners() const {
    Vector2 size = sprite->worldSize();
    Vector2 pivot = sprite->pivot();
    float left = -pivot.x * size.x, right = left + size.x;
    float bottom = -pivot.y * size.y, top = bottom + size.y;
    if (flipX) left = -left, right = -right;
    if (flipY) bottom = -bottom, top = -top;
    const Transform& t = transform();
    return {t.TransformPoint({left, bottom}), t.TransformPoint({right, bottom}),
            t.TransformPoint({right, top}), t.TransformPoint({left, top})};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position(), {0, 0}};
    return Bounds::Enclosing(WorldCorners());
}

void SpriteRenderer::Draw(DrawList& list, const Camera& camera) const {
    Color tint = material.Tint(color);
    if (!sprite || tint.a <= 0) return;
    std::array<Vector2, 4> world = WorldCorners();
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = camera.WorldToScreenPoint(world[i]);
    // The quad shows the whole picture, 0 to 1 both ways; a flip shows only in the corner
    // positions.
    list.Quad(sprite.get(), screen, tint, {0, 0, 1, 1}, material.blend);
}

}  // namespace engine
