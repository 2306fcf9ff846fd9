#include "scenes/SkillArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;

// A signed distance in icon units (the icon spans -1..1 on both axes, y up): negative inside.
using Shape = std::function<float(Vector2)>;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Length(p - centre) - radius; };
}

Shape Annulus(Vector2 centre, float radius, float thickness) {
    return [=](Vector2 p) { return std::fabs(Length(p - centre) - radius) - thickness / 2; };
}

// A box of half-size `half`, corners rounded by `radius`, turned by `degrees` about its centre.
Shape Box(Vector2 centre, Vector2 half, float radius, float degrees = 0) {
    const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        const Vector2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
        const Vector2 q{std::fabs(local.x) - half.x + radius, std::fabs(local.y) - half.y + radius};
        const Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

// A stroke from a to b with round ends.
Shape Segment(Vector2 a, Vector2 b, float thickness) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.f, 1.f);
        return Length(pa - ba * h) - thickness / 2;
    };
}

// Any simple polygon, corners in order.
Shape Polygon(std::vector<Vector2> corners) {
    return [corners = std::move(corners)](Vector2 p) {
        float nearest = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vector2 e = corners[j] - corners[i], w = p - corners[i];
            const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.f, 1.f);
            nearest = std::min(nearest, Length(w - e * h));
            if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
                p.x < corners[i].x + e.x * (p.y - corners[i].y) / e.y)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

Shape Minus(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}

struct Layer {
    Shape shape;
    Color color;
};

// Paints the layers in order, each over the last, with edges smoothed over one pixel.
std::shared_ptr<engine::Sprite> Paint(const std::string& name, int size, const std::vector<Layer>& layers) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const float pixel = 2.f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p{(x + 0.5f) * pixel - 1, 1 - (y + 0.5f) * pixel};
            Color out{0, 0, 0, 0};
            for (const Layer& layer : layers) {
                const float cover = std::clamp(0.5f - layer.shape(p) / pixel, 0.f, 1.f) * layer.color.a;
                const float alpha = cover + out.a * (1 - cover);
                if (alpha <= 0) continue;
                auto mix = [&](float top, float under) {
                    return (top * cover + under * out.a * (1 - cover)) / alpha;
                };
                out = {mix(layer.color.r, out.r), mix(layer.color.g, out.g), mix(layer.color.b, out.b),
                       alpha};
            }
            pixels[static_cast<std::size_t>(y) * size + x] = static_cast<uint32_t>(Color::Byte(out.r)) << 24 |
                                                             static_cast<uint32_t>(Color::Byte(out.g)) << 16 |
                                                             static_cast<uint32_t>(Color::Byte(out.b)) << 8 |
                                                             static_cast<uint32_t>(Color::Byte(out.a));
        }
    return engine::Sprite::FromPixels(name, size, size, std::move(pixels));
}

// Every skill icon stands on a disc of its own colour, with a darker rim, so the bar reads at a glance.
std::vector<Layer> Badge(uint32_t rgb) {
    const Color base = Color::Hex(rgb);
    return {{Circle({0, 0}, 0.98f), Color::Lerp(base, Color::Hex(0x000000), 0.35f)},
            {Circle({0, 0}, 0.88f), base}};
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name, uint32_t badge, std::vector<Layer> symbol) {
    std::vector<Layer> layers = Badge(badge);
    layers.insert(layers.end(), symbol.begin(), symbol.end());
    return Paint(name, SkillArt::kIconSize, layers);
}

constexpr Color kInk = Color::Hex(0x1A1D26);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kSpark = Color::Hex(0xFFE082);
constexpr Color kSteel = Color::Hex(0xCFD8DC);

std::vector<Layer> BombBody(Vector2 centre, float radius) {
    return {
        {Box(centre + Vector2{radius * 0.55f, radius * 0.85f}, {0.1f, 0.09f}, 0.03f, -35), kInk},
        {Segment(centre + Vector2{radius * 0.7f, radius * 1.0f},
                 centre + Vector2{radius * 1.05f, radius * 1.3f}, 0.07f),
         Color::Hex(0x8D6E63)},
        {Circle(centre + Vector2{radius * 1.1f, radius * 1.38f}, 0.1f), kSpark},
        {Circle(centre, radius), kInk},
        {Circle(centre + Vector2{-radius * 0.35f, radius * 0.35f}, radius * 0.22f), Color::Hex(0x5C6170)}};
}

std::shared_ptr<engine::Sprite> Glasses() {
    const Color lens = Color::Hex(0xB3E5FC, 0.85f);
    return Icon("Skill0", 0x1E88E5,
                {{Circle({-0.36f, -0.05f}, 0.27f), lens},
                 {Circle({0.36f, -0.05f}, 0.27f), lens},
                 {Annulus({-0.36f, -0.05f}, 0.27f, 0.1f), kInk},
                 {Annulus({0.36f, -0.05f}, 0.27f, 0.1f), kInk},
                 {Segment({-0.1f, 0.05f}, {0.1f, 0.05f}, 0.09f), kInk},
                 {Segment({-0.62f, 0.02f}, {-0.75f, 0.22f}, 0.08f), kInk},
                 {Segment({0.62f, 0.02f}, {0.75f, 0.22f}, 0.08f), kInk},
                 {Segment({-0.45f, 0.06f}, {-0.3f, 0.1f}, 0.06f), kWhite},
                 {Segment({0.27f, 0.06f}, {0.42f, 0.1f}, 0.06f), kWhite}});
}

std::shared_ptr<engine::Sprite> Bomb() {
    return Icon("Skill1", 0xFB8C00, BombBody({-0.05f, -0.12f}, 0.42f));
}

std::shared_ptr<engine::Sprite> Hammer() {
    return Icon("Skill2", 0x26A69A,
                {{Segment({-0.45f, -0.5f}, {0.2f, 0.15f}, 0.17f), Color::Hex(0x8D5A3B)},
                 {Box({0.22f, 0.24f}, {0.42f, 0.17f}, 0.05f, 45), kSteel},
                 {Box({0.22f, 0.24f}, {0.42f, 0.05f}, 0.02f, 45), Color::Hex(0x90A4AE)}});
}

std::shared_ptr<engine::Sprite> Stop() {
    std::vector<Vector2> octagon;
    for (int i = 0; i < 8; ++i) {
        const float a = (22.5f + 45.f * i) * 3.14159265f / 180;
        octagon.push_back({0.62f * std::cos(a), 0.62f * std::sin(a)});
    }
    return Icon("Skill3", 0x546E7A,
                {{Polygon(octagon), kWhite},
                 {Box({0, 0}, {0.5f, 0.5f}, 0.2f), Color::Hex(0xE53935)},
                 {Box({-0.16f, 0}, {0.08f, 0.28f}, 0.03f), kWhite},
                 {Box({0.16f, 0}, {0.08f, 0.28f}, 0.03f), kWhite}});
}

std::shared_ptr<engine::Sprite> BombProjectile() {
    std::vector<Layer> layers = {{Segment({-0.7f, -0.15f}, {-0.25f, 0.05f}, 0.08f), kWhite},
                                 {Segment({-0.65f, -0.42f}, {-0.18f, -0.2f}, 0.08f), kWhite},
                                 {Segment({-0.45f, -0.66f}, {-0.05f, -0.45f}, 0.08f), kWhite}};
    for (Layer& layer : BombBody({0.18f, -0.05f}, 0.33f)) layers.push_back(std::move(layer));
    return Icon("Skill4", 0x8E24AA, std::move(layers));
}

std::shared_ptr<engine::Sprite> Percent() {
    return Icon("Skill5", 0x43A047,
                {{Annulus({-0.3f, 0.3f}, 0.16f, 0.11f), kWhite},
                 {Annulus({0.3f, -0.3f}, 0.16f, 0.11f), kWhite},
                 {Segment({0.38f, 0.5f}, {-0.38f, -0.5f}, 0.12f), kWhite}});
}

std::shared_ptr<engine::Sprite> Power() {
    return Icon("Skill6", 0x3949AB,
                {{Polygon({{0.12f, 0.72f},
                           {-0.4f, -0.06f},
                           {-0.04f, -0.06f},
                           {-0.16f, -0.72f},
                           {0.4f, 0.1f},
                           {0.04f, 0.1f}}),
                  Color::Hex(0xFFD54F)}});
}

}  // namespace

std::array<std::shared_ptr<engine::Sprite>, 7> SkillArt::SkillIcons() {
    return {Glasses(), Bomb(), Hammer(), Stop(), BombProjectile(), Percent(), Power()};
}

std::shared_ptr<engine::Sprite> SkillArt::Magnet() {
    const Shape arch = Minus(Union(Circle({0, -0.05f}, 0.55f), Box({0, 0.4f}, {0.55f, 0.45f}, 0)),
                             Union(Circle({0, -0.05f}, 0.25f), Box({0, 0.4f}, {0.25f, 0.45f}, 0)));
    const Shape body = [arch](Vector2 p) { return std::max(arch(p), p.y - 0.62f); };
    const Shape tips = Union(Box({-0.4f, 0.52f}, {0.15f, 0.12f}, 0), Box({0.4f, 0.52f}, {0.15f, 0.12f}, 0));
    return Icon("Magnet", 0x37474F, {{body, Color::Hex(0xE53935)}, {tips, kSteel}});
}

std::shared_ptr<engine::Sprite> SkillArt::Padlock() {
    return Paint("Padlock", 96,
                 {{Minus(Annulus({0, 0.2f}, 0.38f, 0.16f), Box({0, -0.3f}, {0.6f, 0.5f}, 0)), kSteel},
                  {Box({0, -0.3f}, {0.6f, 0.5f}, 0.1f), Color::Hex(0xFFB300)},
                  {Circle({0, -0.2f}, 0.12f), kInk},
                  {Box({0, -0.42f}, {0.05f, 0.16f}, 0.03f), kInk}});
}

std::shared_ptr<engine::Sprite> SkillArt::FastForward() {
    return Icon("FastForward", 0x00897B,
                {{Polygon({{-0.55f, 0.42f}, {-0.55f, -0.42f}, {0.0f, 0}}), kWhite},
                 {Polygon({{0.0f, 0.42f}, {0.0f, -0.42f}, {0.55f, 0}}), kWhite}});
}

std::shared_ptr<engine::Sprite> SkillArt::Highlight(int size) {
    // A rounded-square outline with a soft glow outside it, to frame a lit button.
    const Shape edge = Box({0, 0}, {0.86f, 0.86f}, 0.3f);
    const Shape glow = [edge](Vector2 p) { return std::fabs(edge(p)) - 0.12f; };
    const Shape line = [edge](Vector2 p) { return std::fabs(edge(p)) - 0.04f; };
    return Paint("Highlight" + std::to_string(size), size,
                 {{glow, Color::Hex(0xFFFFFF, 0.35f)}, {line, kWhite}});
}

}  // namespace tarrow
