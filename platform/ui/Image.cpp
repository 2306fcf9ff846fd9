// The geometry of a UI picture: its drawn rectangle and the polygons of a horizontal, vertical or radial
// fill.
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Shape = std::vector<std::vector<Vector2>>;

// The unit square's part between `lo` and `hi` along `axis` (0: x, 1: y).
Shape Band(int axis, float lo, float hi) {
    if (axis == 0) return {{{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}}};
    return {{{0, lo}, {1, lo}, {1, hi}, {0, hi}}};
}

// Where the ray from the square's centre at `degrees` leaves the unit square.
Vector2 OnSquareEdge(float degrees) {
    Vector2 d{std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
    return Vector2{0.5f, 0.5f} + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
}

// A fan from the centre over the edge points of the sweep, with the corners it passes (at 45° + k × 90°).
Shape Radial(float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float step = clockwise ? -90.f : 90.f;
    float end = start + step * 4 * amount;
    std::vector<Vector2> rim{OnSquareEdge(start)};
    float corner = 45 + 90 * (clockwise ? std::floor((start - 45) / 90) : std::ceil((start - 45) / 90));
    for (; (end - corner) * step > 0; corner += step) rim.push_back(OnSquareEdge(corner));
    rim.push_back(OnSquareEdge(end));
    Shape fan;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) fan.push_back({{0.5f, 0.5f}, rim[i], rim[i + 1]});
    return fan;
}

}  // namespace

Rect Image::drawnRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->height() == 0 || r.height == 0) return r;
    float spriteRatio = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    Vector2 pivot = rectTransform()->pivot();
    if (spriteRatio > r.width / r.height) {
        float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

std::vector<std::vector<Vector2>> Image::shownShape() const {
    float amount = type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    if (amount <= 0) return {};
    if (amount >= 1) return Band(0, 0, 1);
    bool fromFar = fillOrigin == 1;  // right, or top
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fromFar ? Band(0, 1 - amount, 1) : Band(0, 0, amount);
        case FillMethod::Vertical:
            return fromFar ? Band(1, 1 - amount, 1) : Band(1, 0, amount);
        case FillMethod::Radial360:
            return Radial(amount, fillOrigin, fillClockwise);
    }
    return {};
}

void Image::Draw(UiPainter& painter) const {
    Color c = drawnColor();
    if (c.a <= 0) return;
    const RectTransform& rt = *rectTransform();
    Rect r = drawnRect();
    for (const auto& polygon : shownShape()) {
        std::vector<Vertex> vertices;
        for (Vector2 p : polygon)
            vertices.push_back({rt.TransformPoint({r.x + p.x * r.width, r.y + p.y * r.height}), c, p});
        painter.Polygon(sprite.get(), vertices);
    }
}

}  // namespace engine
