/*
 * Draws smooth-edged shapes into pixels. A Shape is a function giving the signed distance from a
 * point to an outline, negative inside, and shapes combine by wrapping one another. Canvas
 * evaluates a shape at pixel centres, turns the distance into coverage and blends the paint in, so
 * later fills lie over earlier ones. Coordinates are in pixels, with the origin in the middle of
 * the canvas and y pointing up, while the pixel rows are stored from the top.
 */
#include "scenes/Drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarrow::Drawing {

using engine::Color;
using engine::Vector2;

// The first term measures points beyond the corner centres, the second those within. For half
// sizes 10 and 5 and radius 2, the centre gives 0 - 3 - 2 = -5, the distance to the nearer side.
// The radius must not exceed the smaller half size.
Shape RoundBox(Vector2 centre, Vector2 half, float radius) {
    return [=](Vector2 p) {
        const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
        const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
        return Vector2(std::max(qx, 0.f), std::max(qy, 0.f)).Magnitude() + std::min(std::max(qx, qy), 0.f) -
               radius;
    };
}

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Vector2::Distance(p, centre) - radius; };
}

// The radius runs along the middle of the band, which spreads half the thickness to each side.
Shape Ring(Vector2 centre, float radius, float thickness) {
    return [=](Vector2 p) { return std::fabs(Vector2::Distance(p, centre) - radius) - thickness / 2; };
}

Shape Segment(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        // Clamping the projection to the segment gives it round ends. The two ends must differ, as
        // equal ones make this 0 / 0.
        const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.f, 1.f);
        return Vector2::Distance(p, a + ab * t) - halfWidth;
    };
}

// Needs at least one point, and neighbouring points must differ. The outline closes itself: j
// starts at the last point and then trails i by one.
Shape Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float distance = Vector2::Distance(p, points[0]);
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[j], b = points[i], ab = b - a;
            const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.f, 1.f);
            distance = std::min(distance, Vector2::Distance(p, a + ab * t));
            // Counts the edges crossed by a ray to the right; an odd count means inside. Comparing
            // both ends with the same strict test counts a shared corner once and skips level
            // edges, so the division never meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
        }
        return inside ? -distance : distance;
    };
}

// Ten corners 36 degrees apart, outer and inner by turns, starting with a tip straight up.
Shape Star(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 ? inner : outer, angle = 3.14159265f * i / 5;
        corners.push_back({centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vector2 p) {
        // Starts far outside, so an empty list covers nothing.
        float distance = 1e9f;
        for (const Shape& shape : shapes) distance = std::min(distance, shape(p));
        return distance;
    };
}

// A positive amount widens the shape: a circle of radius 10 grown by 3 has its edge at 13. A
// negative amount shrinks it.
Shape Grow(Shape shape, float amount) {
    return [shape = std::move(shape), amount](Vector2 p) { return shape(p) - amount; };
}

// Negating the cut turns it inside out. A point 4 deep in the shape and 1 deep in the cut gives
// max(-4, 1) = 1, which is outside.
Shape Subtract(Shape shape, Shape cut) {
    return [shape = std::move(shape), cut = std::move(cut)](Vector2 p) { return std::max(shape(p), -cut(p)); };
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, Color::Clear()) {}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    FillRows(shape, paint, 0, width_, 0, height_);
}

// Only visits the pixels around `area`, so whatever the shape has beyond it stays undrawn. On a
// 200 by 100 canvas, an area at x -10, y 20, 20 wide and 10 high gives columns 89 to 110 and rows
// 19 to 30.
void Canvas::Fill(const Shape& shape, Color color, engine::Rect area) {
    // Rows count down from the top; one pixel more on each side keeps the soft edge.
    const int x0 = static_cast<int>(std::floor(area.x + width_ / 2.f)) - 1;
    const int x1 = static_cast<int>(std::ceil(area.x + area.width + width_ / 2.f)) + 1;
    const int y0 = static_cast<int>(std::floor(height_ / 2.f - (area.y + area.height))) - 1;
    const int y1 = static_cast<int>(std::ceil(height_ / 2.f - area.y)) + 1;
    // The limits are cut to the canvas here because FillRows does not check its indices.
    FillRows(shape, [color](Vector2) { return color; }, std::max(x0, 0), std::min(x1, width_), std::max(y0, 0),
             std::min(y1, height_));
}

void Canvas::FillRows(const Shape& shape, const Paint& paint, int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 p{x + 0.5f - width_ / 2.f, height_ / 2.f - (y + 0.5f)};
            // A pixel centre right on the outline gets half coverage; half a pixel further in it
            // is full, half a pixel out it is none.
            const float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
            if (coverage > 0) Over(pixels_[std::size_t(y) * width_ + x], paint(p), coverage);
        }
    }
}

void Canvas::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vector2) { return color; });
}

std::shared_ptr<engine::Sprite> Canvas::ToSprite(const std::string& name, float pixelsPerUnit) const {
    return engine::Sprite::FromPixels(name, width_, height_, Rgba(), pixelsPerUnit);
}

std::vector<uint32_t> Canvas::Rgba() const {
    std::vector<uint32_t> rgba;
    rgba.reserve(pixels_.size());
    for (const Color& c : pixels_)
        rgba.push_back(uint32_t(Color::Byte(c.r)) << 24 | uint32_t(Color::Byte(c.g)) << 16 |
                       uint32_t(Color::Byte(c.b)) << 8 | Color::Byte(c.a));
    return rgba;
}

std::shared_ptr<engine::Sprite> Painted(const std::string& name, int width, int height,
                                        std::function<void(Canvas&)> paint, float pixelsPerUnit) {
    return engine::Sprite::Painted(
        name, width, height,
        [width, height, paint = std::move(paint)] {
            // The paint function is moved into the callback because it can run after this call has
            // returned, so whatever it refers to must still exist then. The canvas must have the
            // size given to the sprite.
            Canvas canvas(width, height);
            paint(canvas);
            return canvas.Rgba();
        },
        pixelsPerUnit);
}

// Colours are stored without alpha multiplied in, so the blended sum is divided by the resulting
// alpha. Half-transparent white over opaque black gives 0.5 grey at alpha 1, and over a clear
// pixel the source colour is kept unchanged. The early return avoids dividing by zero.
void Canvas::Over(Color& dst, Color src, float coverage) {
    const float a = src.a * coverage, out = a + dst.a * (1 - a);
    if (out <= 0) return;
    auto channel = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
    dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), out};
}

}  // namespace tarrow::Drawing
