/*
 * Turns a text placed in the world into a single Text call in screen pixels: Draw combines the
 * object's scale and position with the camera's zoom, and skips the call when the text is empty,
 * transparent or under a pixel in size.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace engine {

void TextRenderer::Draw(DrawList& list, const Camera& camera) const {
    Color tint = material.Tint(color);
    if (text.empty() || tint.a <= 0) return;
    // Scale shrinks the text with its object, so a tile growing in grows its number too.
    const Vector3 scale = transform().lossyScale();
    const float pixels = camera.pixelsPerUnit();
    const Vector2 size{boxSize.x * std::fabs(scale.x) * pixels, boxSize.y * std::fabs(scale.y) * pixels};
    // At 100 pixels per unit, a characterSize of 0.5 gives 50 at scale 1; at scale 0.004 it rounds
    // to 0 and nothing is drawn.
    const int pixelSize = static_cast<int>(std::lround(characterSize * std::fabs(scale.y) * pixels));
    if (pixelSize < 1 || size.x < 1 || size.y < 1) return;
    const Vector3 centre = camera.WorldToScreenPoint(transform().position());
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = tint;
    style.alignment = alignment;
    style.bold = bold;
    style.outline = outline;
    style.wrap = false;
    style.shrinkToFit = shrinkToFit;
    list.Text(text, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, style);
}

}  // namespace engine
