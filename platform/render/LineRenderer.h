// Draws a polyline of given width and colour, optionally textured along its length.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

enum class LineTextureMode {
    Stretch,  // the texture spans the whole line once (before material scale and offset)
    Tile,     // the texture repeats once per world unit of length
};

// The material's mainTexture is drawn along the line: u runs along it, v across it, transformed by
// mainTextureScale and mainTextureOffset; along the line the texture wraps, across it it does not.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 0.1f;    // world units, interpolated along the length
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; 0 clears the line.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const { return positions_.at(index); }
    void SetPosition(int index, Vector3 position) { positions_.at(index) = position; }
    // Replaces every point.
    void SetPositions(std::span<const Vector3> positions);

    void Draw(DrawList& list, const Camera& camera) const override;

private:
    // One point of the line's outline: its two edges in world units, colour and texture u.
    struct Rung {
        Vector2 left, right;
        Color color;
        float u;
    };
    std::vector<Vector2> WorldPoints() const;
    std::vector<Rung> Rungs(const std::vector<Vector2>& points) const;
    void DrawPiece(DrawList& list, const Camera& camera, const Rung& a, const Rung& b) const;

    std::vector<Vector3> positions_;
};

}  // namespace engine
