// Turning a UI label's settings into screen pixels for the draw list.
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales a label's canvas sizes to whole screen pixels, at least 1, and passes text, screen
// rectangle and style to the painter; Draw skips labels that would show nothing.
int ToPixels(float canvasUnits, float scale) {
    return std::max(1, static_cast<int>(std::lround(canvasUnits * scale)));
}

}  // namespace

TextStyle Text::style() const {
    // The absolute value keeps sizes positive when the object is mirrored by a negative scale.
    float scale = std::fabs(rectTransform()->lossyScale().y);
    return {.pixelSize = ToPixels(fontSize, scale),
            .color = drawnColor(),
            .alignment = alignment,
            .bold = bold,
            .outline = outlineColor * Color(1, 1, 1, drawnColor().a),
            .outlineWidth = ToPixels(outlineWidth, scale),
            .wrap = wrap,
            .shrinkToFit = bestFit};
}

void Text::Draw(UiPainter& painter) const {
    TextStyle s = style();
    bool invisible = s.color.a <= 0 && s.outline.a <= 0;
    // ToPixels never returns 0, so a label scaled to nothing has to be stopped here.
    if (text.empty() || invisible || rectTransform()->lossyScale().y == 0) return;
    painter.Text(text, rectTransform()->screenRect(), s);
}

}  // namespace engine
