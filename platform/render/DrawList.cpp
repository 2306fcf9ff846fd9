// Collects a frame's triangles and text, merging neighbours that share a texture into one draw.
#include "platform/render/DrawList.h"

namespace engine {

void DrawList::Triangles(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                         BlendMode blend) {
    if (vertices.empty() || indices.empty()) return;
    // Only the last command may be joined: reaching further back would paint these triangles
    // beneath whatever was added since. The text check matters because a text command also has a
    // null sprite, as flat-colour triangles do.
    bool joins = !commands_.empty() && commands_.back().text.empty() && commands_.back().sprite == sprite &&
                 commands_.back().blend == blend;
    if (!joins) {
        commands_.emplace_back();
        commands_.back().sprite = sprite;
        commands_.back().blend = blend;
    }
    DrawCommand& command = commands_.back();
    // Indices count from the caller's first vertex, so they are shifted past those already in the
    // command: a second quad starts at 4 and its 0, 2, 3 become 4, 6, 7.
    int base = static_cast<int>(command.vertices.size());
    command.vertices.insert(command.vertices.end(), vertices.begin(), vertices.end());
    // Moves only the vertices just appended; earlier ones already carry the origin that was set
    // when they were added.
    if (origin_ != Vector2{})
        for (auto v = command.vertices.begin() + base; v != command.vertices.end(); ++v)
            v->position += origin_;
    for (int index : indices) command.indices.push_back(base + index);
}

void DrawList::Quad(const Sprite* sprite, Rect screen, Color color, Rect uv, BlendMode blend) {
    const Vector2 corners[4] = {{screen.x, screen.y},
                                {screen.x + screen.width, screen.y},
                                {screen.x + screen.width, screen.y + screen.height},
                                {screen.x, screen.y + screen.height}};
    Quad(sprite, corners, color, uv, blend);
}

void DrawList::Quad(const Sprite* sprite, const Vector2 (&corners)[4], Color color, Rect uv,
                    BlendMode blend) {
    const Vertex vertices[4] = {{corners[0], color, {uv.x, uv.y}},
                                {corners[1], color, {uv.x + uv.width, uv.y}},
                                {corners[2], color, {uv.x + uv.width, uv.y + uv.height}},
                                {corners[3], color, {uv.x, uv.y + uv.height}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Triangles(sprite, vertices, indices, blend);
}

void DrawList::Text(std::string utf8, Rect box, const TextStyle& style) {
    // An empty string marks a triangle command, so empty text must not be stored as one.
    if (utf8.empty()) return;
    DrawCommand& command = commands_.emplace_back();
    command.text = std::move(utf8);
    command.box = {box.x + origin_.x, box.y + origin_.y, box.width, box.height};
    command.style = style;
}

}  // namespace engine
