// Pictures painted in code from shapes: signed-distance outlines filled with soft edges into a sprite.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarrow::Drawing {

// Signed distance in pixels from a point (centre-based, y up) to a shape's outline; negative inside.
using Shape = std::function<float(engine::Vector2)>;
// The colour to paint at a point.
using Paint = std::function<engine::Color(engine::Vector2)>;

Shape RoundBox(engine::Vector2 centre, engine::Vector2 half, float radius);
Shape Circle(engine::Vector2 centre, float radius);
Shape Ring(engine::Vector2 centre, float radius, float thickness);
// A stroke from `a` to `b` with round ends.
Shape Segment(engine::Vector2 a, engine::Vector2 b, float halfWidth);
// Any simple polygon, convex or not.
Shape Polygon(std::vector<engine::Vector2> points);
// A five-pointed star standing on two points, `outer` and `inner` the radii of its points and notches.
Shape Star(engine::Vector2 centre, float outer, float inner);
Shape Union(std::vector<Shape> shapes);
// Grows (positive) or shrinks a shape by `amount` pixels.
Shape Grow(Shape shape, float amount);
// The part of `shape` outside `cut`.
Shape Subtract(Shape shape, Shape cut);

engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color WithAlpha(engine::Color c, float alpha);
float Luminance(engine::Color c);

// A picture painted shape over shape, with straight alpha and a one-pixel soft edge.
class Canvas {
public:
    Canvas(int width, int height);

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, engine::Color color);
    // Paints only inside `area` (centre-based, y up): a small shape on a large picture costs its size.
    void Fill(const Shape& shape, engine::Color color, engine::Rect area);

    std::shared_ptr<engine::Sprite> ToSprite(const std::string& name, float pixelsPerUnit = 100) const;
    // The pixels as 0xRRGGBBAA, row by row from the top, as a sprite takes them.
    std::vector<uint32_t> Rgba() const;

private:
    void FillRows(const Shape& shape, const Paint& paint, int x0, int x1, int y0, int y1);
    static void Over(engine::Color& dst, engine::Color src, float coverage);

    int width_, height_;
    std::vector<engine::Color> pixels_;
};

// A sprite of a width × height canvas that `paint` paints when the sprite's pixels are first needed (see
// Sprite::Painted). `paint` must hold what it paints by value: it runs after its maker has returned.
std::shared_ptr<engine::Sprite> Painted(const std::string& name, int width, int height,
                                        std::function<void(Canvas&)> paint, float pixelsPerUnit = 100);

}  // namespace tarrow::Drawing
