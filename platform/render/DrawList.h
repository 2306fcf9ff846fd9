// One frame's drawing as the backends consume it: textured triangles and text, in screen pixels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class Sprite;

// Screen space throughout the engine: pixels, origin at the lower-left corner, y up.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // 0..1 over the sprite, (0, 0) its lower-left corner
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    int pixelSize = 32;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color outline = Color::Clear();  // drawn around the glyphs when its alpha is above 0
};

struct DrawCommand {
    const Sprite* sprite = nullptr;  // null: flat colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::string text;  // when not empty, a text command: `box` and `style` apply, vertices are unused
    Rect box;
    TextStyle style;
};

class DrawList {
public:
    void Clear() { commands_.clear(); }
    void Triangles(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices);
    // A rectangle, optionally showing the `uv` part of a sprite, tinted by `color`.
    void Quad(const Sprite* sprite, Rect screen, Color color, Rect uv = {0, 0, 1, 1});
    // A quad given by its four corners (lower-left, lower-right, upper-right, upper-left).
    void Quad(const Sprite* sprite, const Vector2 (&corners)[4], Color color, Rect uv = {0, 0, 1, 1});
    // UTF-8 text laid out inside `box`.
    void Text(std::string utf8, Rect box, const TextStyle& style);
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
