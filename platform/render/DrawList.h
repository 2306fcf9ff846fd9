// One frame's drawing as the backends consume it: textured triangles and text, in screen pixels.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// Screen space throughout the engine: pixels, origin at the lower-left corner, y up. A screen Rect's
// (x, y) is its lower-left corner.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // 0..1 over the sprite, (0, 0) its lower-left corner
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    int pixelSize = 32;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color outline = Color::Clear();  // drawn around the glyphs when its alpha is above 0
    int outlineWidth = 2;            // pixels
    bool wrap = true;                // break lines at word boundaries to fit the box's width
    bool shrinkToFit = false;        // a smaller size when the text would not fit the box
};

struct DrawCommand {
    const Sprite* sprite = nullptr;  // null: flat colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::Alpha;
    std::string text;  // when not empty, a text command: `box` and `style` apply, vertices are unused
    Rect box;
    TextStyle style;
};

class DrawList {
public:
    void Clear() {
        commands_.clear();
        origin_ = {};
    }
    // Triangles drawn after the previous ones with the same sprite and blend join their command.
    void Triangles(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                   BlendMode blend = BlendMode::Alpha);
    // A rectangle, optionally showing the `uv` part of a sprite, tinted by `color`.
    void Quad(const Sprite* sprite, Rect screen, Color color, Rect uv = {0, 0, 1, 1},
              BlendMode blend = BlendMode::Alpha);
    // A quad given by its four corners (lower-left, lower-right, upper-right, upper-left).
    void Quad(const Sprite* sprite, const Vector2 (&corners)[4], Color color, Rect uv = {0, 0, 1, 1},
              BlendMode blend = BlendMode::Alpha);
    // UTF-8 text laid out inside `box`.
    void Text(std::string utf8, Rect box, const TextStyle& style);
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Pixels added to everything drawn from now on, until set again.
    void SetOrigin(Vector2 origin) { origin_ = origin; }

private:
    std::vector<DrawCommand> commands_;
    Vector2 origin_;
};

}  // namespace engine
