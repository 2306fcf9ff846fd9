// A UI picture: a sprite (or a flat colour) over the object's rectangle, whole or partly filled.
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Null draws the rectangle in `color`.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // With type Filled, the part shown, 0 to 1 (values outside count as the nearest end).
    float fillAmount = 1;
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    // Radial360 turns clockwise from its origin; otherwise counter-clockwise.
    bool fillClockwise = true;
    // Draws the sprite at its own proportions, as large as fits, placed by the pivot.
    bool preserveAspect = false;

    // The rectangle drawn, in the object's own space: its rect, narrowed to the sprite by preserveAspect.
    Rect drawnRect() const;
    // The part shown, as convex polygons in unit coordinates of the drawn rectangle ((0, 0) lower-left,
    // (1, 1) upper-right); these are also the sprite coordinates drawn there.
    std::vector<std::vector<Vector2>> shownShape() const;

    void Draw(UiPainter& painter) const override;
};

}  // namespace engine
