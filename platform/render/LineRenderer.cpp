// Builds a line's outline with mitred joints and splits it where a wrapping texture repeats.
#include "platform/render/LineRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The unit normal on the left of the direction of travel: going right, (1, 0), gives (0, 1).
Vector2 NormalOf(Vector2 from, Vector2 to) {
    Vector2 d = (to - from).Normalized();
    return {-d.y, d.x};
}

// How far to push a joint's edges so a bend keeps the line's width, capped so sharp bends stay short.
Vector2 Miter(Vector2 before, Vector2 after) {
    Vector2 m = (before + after).Normalized();
    // The line doubles back on itself, so the two normals cancel and there is no middle direction
    // to use.
    if (m == Vector2{}) return after;
    // For a right-angle bend the dot is about 0.71, so the result is about 1.41 long. The floor of
    // 0.5 limits it to 2.
    return m / std::max(Vector2::Dot(m, after), 0.5f);
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(std::max(count, 0));
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> points;
    for (Vector3 p : positions_) {
        Vector2 world = useWorldSpace ? Vector2(p) : transform().TransformPoint(p);
        // Drops points within a millionth of a unit of the last one kept (the limit is squared),
        // since a zero-length segment has no normal.
        if (points.empty() || (world - points.back()).SqrMagnitude() > 1e-12f) points.push_back(world);
    }
    return points;
}

// Needs at least two points, neighbours distinct, as Draw and WorldPoints ensure: it reads
// points[1] and divides by the total length.
std::vector<LineRenderer::Rung> LineRenderer::Rungs(const std::vector<Vector2>& points) const {
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    float total = along.back();
    std::vector<Rung> rungs;
    for (size_t i = 0; i < points.size(); ++i) {
        size_t last = points.size() - 1;
        // The first point has no segment before it and the last none after, so each uses its only
        // segment for both normals and ends square.
        Vector2 before = NormalOf(points[i == 0 ? 0 : i - 1], points[i == 0 ? 1 : i]);
        Vector2 after = i == last ? before : NormalOf(points[i], points[i + 1]);
        float t = along[i] / total;
        Vector2 half = Miter(before, after) * (startWidth + (endWidth - startWidth) * t) / 2;
        // Stretch runs u from 0 to 1 over the whole line; otherwise u grows with world length, so
        // the texture repeats.
        float u = textureMode == LineTextureMode::Stretch ? t : along[i];
        rungs.push_back({points[i] + half, points[i] - half,
                         material.Tint(Color::Lerp(startColor, endColor, t)),
                         u * material.mainTextureScale.x + material.mainTextureOffset.x});
    }
    return rungs;
}

void LineRenderer::DrawPiece(DrawList& list, const Camera& camera, const Rung& a, const Rung& b) const {
    // Shifts u by a whole number into 0..1. The midpoint picks it, since an end may lie exactly on
    // a boundary: 3 down to 2 has midpoint 2.5, base 2, and becomes 1 to 0.
    float base = std::floor((a.u + b.u) / 2);
    float v0 = material.mainTextureOffset.y, v1 = v0 + material.mainTextureScale.y;
    float vBase = std::floor((v0 + v1) / 2);
    v0 -= vBase, v1 -= vBase;
    const Vertex vertices[4] = {{camera.WorldToScreenPoint(a.right), a.color, {a.u - base, v0}},
                                {camera.WorldToScreenPoint(b.right), b.color, {b.u - base, v0}},
                                {camera.WorldToScreenPoint(b.left), b.color, {b.u - base, v1}},
                                {camera.WorldToScreenPoint(a.left), a.color, {a.u - base, v1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    list.Triangles(material.mainTexture.get(), vertices, indices, material.blend);
}

void LineRenderer::Draw(DrawList& list, const Camera& camera) const {
    std::vector<Vector2> points = WorldPoints();
    if (points.size() < 2) return;
    std::vector<Rung> rungs = Rungs(points);
    for (size_t i = 0; i + 1 < rungs.size(); ++i) {
        Rung from = rungs[i];
        const Rung& to = rungs[i + 1];
        // A texture wraps by repeating: cut the piece wherever u crosses a whole number.
        float step = to.u > from.u ? 1.f : -1.f;
        // The next whole number strictly beyond the start: from 0.5 up to 2.25 the cuts fall at 1
        // and 2, making three pieces.
        float next = step > 0 ? std::floor(from.u) + 1 : std::ceil(from.u) - 1;
        // Strict, so a segment ending exactly on a whole number leaves no empty last piece. Equal
        // u at both ends never enters, which keeps the division below from being by zero.
        while (material.mainTexture && (to.u - next) * step > 0) {
            // Measured from the segment's own start, not the previous cut, because the
            // interpolation below runs over the whole segment.
            float t = (next - rungs[i].u) / (to.u - rungs[i].u);
            Rung cut{Vector2::Lerp(rungs[i].left, to.left, t), Vector2::Lerp(rungs[i].right, to.right, t),
                     Color::Lerp(rungs[i].color, to.color, t), next};
            DrawPiece(list, camera, from, cut);
            from = cut;
            next += step;
        }
        DrawPiece(list, camera, from, to);
    }
}

}  // namespace engine
