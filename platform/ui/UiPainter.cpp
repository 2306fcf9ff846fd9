// Cutting UI polygons to a mask rectangle (one half-plane at a time) and handing them to the draw list.
#include "platform/ui/UiPainter.h"

#include <vector>

namespace engine {
namespace {

// Clips polygons against an optional rectangle, then splits what is left into triangles for the
// draw list. Polygon passes its shape through CutHalfPlane once per side, each cut working on the
// last one's result, with Blend making the vertices where edges cross the side. Text is only
// tested for overlap and then handed on whole.
Vertex Blend(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv, b.uv, t)};
}

// Keeps the part of `polygon` where sign × (coordinate `axis` − bound) ≥ 0.
std::vector<Vertex> CutHalfPlane(const std::vector<Vertex>& polygon, int axis, float bound, float sign) {
    auto distance = [&](const Vertex& v) {
        return sign * ((axis == 0 ? v.position.x : v.position.y) - bound);
    };
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        float da = distance(a), db = distance(b);
        if (da >= 0) out.push_back(a);
        // An edge crossing the bound gains a vertex there: distances 2 and -6 give t = 2 / 8 =
        // 0.25. The signs differ, so the divisor can't be zero. Adding it after `a` keeps the
        // outline's order.
        if ((da >= 0) != (db >= 0)) out.push_back(Blend(a, b, da / (da - db)));
    }
    return out;
}

bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

void UiPainter::Polygon(const Sprite* sprite, std::span<const Vertex> polygon) {
    std::vector<Vertex> shape(polygon.begin(), polygon.end());
    if (clip_) {
        shape = CutHalfPlane(shape, 0, clip_->x, 1);
        shape = CutHalfPlane(shape, 0, clip_->x + clip_->width, -1);
        shape = CutHalfPlane(shape, 1, clip_->y, 1);
        shape = CutHalfPlane(shape, 1, clip_->y + clip_->height, -1);
    }
    // Nothing with an area remains, as when the shape lies wholly outside the mask.
    if (shape.size() < 3) return;
    std::vector<int> fan;
    // A fan from vertex 0: four corners give (0, 1, 2) and (0, 2, 3). This fills the shape
    // correctly only if it is convex, which the cuts preserve.
    for (int i = 1; i + 1 < static_cast<int>(shape.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    list_.Triangles(sprite, shape, fan);
}

void UiPainter::Text(std::string utf8, Rect box, const TextStyle& style) {
    if (clip_ && !Overlaps(box, *clip_)) return;
    list_.Text(std::move(utf8), box, style);
}

}  // namespace engine
