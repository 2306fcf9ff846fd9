/*
 * Draws the skill icons and a few button pictures in code from distance shapes. Most are lists of
 * layers in icon units: Icon puts a coloured disc beneath a symbol's layers, and PaintIcon
 * converts them to pixels and fills them in list order, so later layers cover earlier ones. The
 * padlock and the highlight skip the disc, while the locked slot is drawn directly in pixels and
 * kept in the run cache.
 */
#include "scenes/SkillArt.h"

#include "platform/loop/RunCache.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "scenes/Drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Drawing;

// The icons are laid out in icon units: -1..1 on both axes, y up, whatever their size in pixels.
struct Layer {
    // Distance to the outline in icon units, negative inside; that sign lets std::max intersect
    // shapes and std::fabs turn an edge into a band.
    Shape shape;
    Color color;
};

// `shape` turned by `degrees` about `centre`.
Shape Turned(Shape shape, Vector2 centre, float degrees) {
    const float c = std::cos(degrees * engine::Mathf::Deg2Rad),
                s = std::sin(degrees * engine::Mathf::Deg2Rad);
    return [=](Vector2 p) {
        // Turning the point backwards turns the picture forwards: at 90 degrees a point straight
        // above the centre reads the shape's right side, so positive angles turn
        // counter-clockwise.
        const Vector2 d = p - centre;
        return shape(centre + Vector2{c * d.x + s * d.y, -s * d.x + c * d.y});
    };
}

// A box turned by `degrees` about its centre.
Shape TurnedBox(Vector2 centre, Vector2 half, float radius, float degrees) {
    return Turned(RoundBox(centre, half, radius), centre, degrees);
}

// A stroke `thickness` wide with round ends.
Shape Stroke(Vector2 a, Vector2 b, float thickness) {
    return Segment(a, b, thickness / 2);
}

std::shared_ptr<engine::Sprite> PaintIcon(const std::string& name, int size,
                                          const std::vector<Layer>& layers) {
    const float half = size / 2.f;  // pixels per icon unit
    return Painted(name, size, size, [layers, half](Canvas& canvas) {
        for (const Layer& layer : layers)
            canvas.Fill([&layer, half](Vector2 p) { return layer.shape(p * (1 / half)) * half; },
                        layer.color);
    });
}

// Every skill icon stands on a disc of its own colour, with a darker rim, so the bar reads at a glance.
std::vector<Layer> Badge(uint32_t rgb) {
    const Color base = Color::Hex(rgb);
    // The smaller disc covers all but the outer 0.1 of the darker one, which is left as the rim.
    return {{Circle({0, 0}, 0.98f), Color::Lerp(base, Color::Hex(0x000000), 0.35f)},
            {Circle({0, 0}, 0.88f), base}};
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name, uint32_t badge, std::vector<Layer> symbol) {
    std::vector<Layer> layers = Badge(badge);
    layers.insert(layers.end(), symbol.begin(), symbol.end());
    return PaintIcon(name, SkillArt::kIconSize, layers);
}

constexpr Color kInk = Color::Hex(0x1A1D26);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kSpark = Color::Hex(0xFFE082);
constexpr Color kSteel = Color::Hex(0xCFD8DC);

// Positions scale with the radius, but the neck, fuse thickness and spark keep fixed sizes. The
// body follows the neck to hide its lower end. For radius 0.42 around (-0.05, -0.12) the spark
// lands near (0.41, 0.46), still on the badge.
std::vector<Layer> BombBody(Vector2 centre, float radius) {
    return {
        {TurnedBox(centre + Vector2{radius * 0.55f, radius * 0.85f}, {0.1f, 0.09f}, 0.03f, -35), kInk},
        {Stroke(centre + Vector2{radius * 0.7f, radius * 1.0f},
                centre + Vector2{radius * 1.05f, radius * 1.3f}, 0.07f),
         Color::Hex(0x8D6E63)},
        {Circle(centre + Vector2{radius * 1.1f, radius * 1.38f}, 0.1f), kSpark},
        {Circle(centre, radius), kInk},
        {Circle(centre + Vector2{-radius * 0.35f, radius * 0.35f}, radius * 0.22f), Color::Hex(0x5C6170)}};
}

std::shared_ptr<engine::Sprite> Glasses() {
    const Color lens = Color::Hex(0xB3E5FC, 0.85f);
    // The translucent lenses go first so the badge tints them and the frames and glints stay on
    // top.
    return Icon("Skill0", 0x1E88E5,
                {{Circle({-0.36f, -0.05f}, 0.27f), lens},
                 {Circle({0.36f, -0.05f}, 0.27f), lens},
                 {Ring({-0.36f, -0.05f}, 0.27f, 0.1f), kInk},
                 {Ring({0.36f, -0.05f}, 0.27f, 0.1f), kInk},
                 {Stroke({-0.1f, 0.05f}, {0.1f, 0.05f}, 0.09f), kInk},
                 {Stroke({-0.62f, 0.02f}, {-0.75f, 0.22f}, 0.08f), kInk},
                 {Stroke({0.62f, 0.02f}, {0.75f, 0.22f}, 0.08f), kInk},
                 {Stroke({-0.45f, 0.06f}, {-0.3f, 0.1f}, 0.06f), kWhite},
                 {Stroke({0.27f, 0.06f}, {0.42f, 0.1f}, 0.06f), kWhite}});
}

std::shared_ptr<engine::Sprite> Bomb() {
    return Icon("Skill1", 0xFB8C00, BombBody({-0.05f, -0.12f}, 0.42f));
}

std::shared_ptr<engine::Sprite> Hammer() {
    // The handle runs at 45 degrees into the centre of the head, which is turned by -45 to cross
    // it at a right angle.
    return Icon("Skill2", 0x26A69A,
                {{Stroke({-0.5f, -0.5f}, {0.22f, 0.22f}, 0.17f), Color::Hex(0x8D5A3B)},
                 {TurnedBox({0.22f, 0.22f}, {0.44f, 0.18f}, 0.05f, -45), kSteel},
                 {TurnedBox({0.22f, 0.22f}, {0.44f, 0.05f}, 0.02f, -45), Color::Hex(0x90A4AE)}});
}

std::shared_ptr<engine::Sprite> Stop() {
    std::vector<Vector2> octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and
        // right. They lie 0.62 * cos(22.5) = 0.57 from the middle, so the red box, reaching 0.5,
        // leaves about 0.07 of white there.
        const float a = (22.5f + 45.f * i) * engine::Mathf::Deg2Rad;
        octagon.push_back({0.62f * std::cos(a), 0.62f * std::sin(a)});
    }
    return Icon("Skill3", 0x546E7A,
                {{Polygon(octagon), kWhite},
                 {RoundBox({0, 0}, {0.5f, 0.5f}, 0.2f), Color::Hex(0xE53935)},
                 {RoundBox({-0.16f, 0}, {0.08f, 0.28f}, 0.03f), kWhite},
                 {RoundBox({0.16f, 0}, {0.08f, 0.28f}, 0.03f), kWhite}});
}

std::shared_ptr<engine::Sprite> BombProjectile() {
    std::vector<Layer> layers = {{Stroke({-0.7f, -0.15f}, {-0.25f, 0.05f}, 0.08f), kWhite},
                                 {Stroke({-0.65f, -0.42f}, {-0.18f, -0.2f}, 0.08f), kWhite},
                                 {Stroke({-0.45f, -0.66f}, {-0.05f, -0.45f}, 0.08f), kWhite}};
    for (Layer& layer : BombBody({0.18f, -0.05f}, 0.33f)) layers.push_back(std::move(layer));
    return Icon("Skill4", 0x8E24AA, std::move(layers));
}

std::shared_ptr<engine::Sprite> Percent() {
    return Icon("Skill5", 0x43A047,
                {{Ring({-0.3f, 0.3f}, 0.16f, 0.11f), kWhite},
                 {Ring({0.3f, -0.3f}, 0.16f, 0.11f), kWhite},
                 {Stroke({0.38f, 0.5f}, {-0.38f, -0.5f}, 0.12f), kWhite}});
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
    // Position i holds the sprite named "Skill" plus i, so reordering means renaming too.
    return {Glasses(), Bomb(), Hammer(), Stop(), BombProjectile(), Percent(), Power()};
}

std::shared_ptr<engine::Sprite> SkillArt::Magnet() {
    // Each box starts at its circle's centre height, giving a shape round below and straight
    // above; taking the narrow one from the wide leaves arms from 0.25 to 0.55 on either side.
    const Shape arch = Subtract(Union({Circle({0, -0.05f}, 0.55f), RoundBox({0, 0.4f}, {0.55f, 0.45f}, 0)}),
                                Union({Circle({0, -0.05f}, 0.25f), RoundBox({0, 0.4f}, {0.25f, 0.45f}, 0)}));
    // Cuts the arms at y = 0.62; the steel tips are as wide and reach 0.64, so they cover the cut
    // ends.
    const Shape body = [arch](Vector2 p) { return std::max(arch(p), p.y - 0.62f); };
    const Shape tips =
        Union({RoundBox({-0.4f, 0.52f}, {0.15f, 0.12f}, 0), RoundBox({0.4f, 0.52f}, {0.15f, 0.12f}, 0)});
    return Icon("Magnet", 0x37474F, {{body, Color::Hex(0xE53935)}, {tips, kSteel}});
}

std::shared_ptr<engine::Sprite> SkillArt::Padlock() {
    // Subtracting the body's box leaves the part of the ring above y = 0.2, the body's top edge,
    // as the shackle.
    return PaintIcon(
        "Padlock", 96,
        {{Subtract(Ring({0, 0.2f}, 0.38f, 0.16f), RoundBox({0, -0.3f}, {0.6f, 0.5f}, 0)), kSteel},
         {RoundBox({0, -0.3f}, {0.6f, 0.5f}, 0.1f), Color::Hex(0xFFB300)},
         {Circle({0, -0.2f}, 0.12f), kInk},
         {RoundBox({0, -0.42f}, {0.05f, 0.16f}, 0.03f), kInk}});
}

std::shared_ptr<engine::Sprite> SkillArt::LockedSlot() {
    struct Made {
        std::shared_ptr<engine::Sprite> slot;
    };
    // The local type Made serves as this picture's own key in the cache. The reference matters:
    // assigning through it below stores the sprite for later calls.
    std::shared_ptr<engine::Sprite>& slot = engine::RunCache::Current().Get<Made>().slot;
    if (slot) return slot;
    Canvas canvas(200, 200);
    canvas.Fill(RoundBox({0, 0}, {100, 100}, 36), Color::Hex(0x2C3447));
    // Sunken: darker under its upper edge, where the shadow falls.
    canvas.Fill(RoundBox({0, -2}, {93, 92}, 30),
                [](Vector2 p) {
                    // The blend goes from 0 at y = 90, the top of this box, to 1 at y = -90; the
                    // box ends at -94, where the clamp holds it at 1.
                    return Mix(Color::Hex(0x121622), Color::Hex(0x1C2231), std::clamp(0.5f - p.y / 180, 0.f, 1.f));
                });
    slot = canvas.ToSprite("LockedSlot");
    return slot;
}

std::shared_ptr<engine::Sprite> SkillArt::FastForward() {
    return Icon("FastForward", 0x00897B,
                {{Polygon({{-0.55f, 0.42f}, {-0.55f, -0.42f}, {0.0f, 0}}), kWhite},
                 {Polygon({{0.0f, 0.42f}, {0.0f, -0.42f}, {0.55f, 0}}), kWhite}});
}

std::shared_ptr<engine::Sprite> SkillArt::Highlight(int size) {
    // A rounded-square outline with a soft glow outside it, to frame a lit button.
    const Shape edge = RoundBox({0, 0}, {0.86f, 0.86f}, 0.3f);
    // The absolute distance gives a band reaching 0.12 to both sides of the outline; 0.86 + 0.12 =
    // 0.98 just fits the picture.
    const Shape glow = [edge](Vector2 p) { return std::fabs(edge(p)) - 0.12f; };
    const Shape line = [edge](Vector2 p) { return std::fabs(edge(p)) - 0.04f; };
    return PaintIcon("Highlight" + std::to_string(size), size,
                     {{glow, Color::Hex(0xFFFFFF, 0.35f)}, {line, kWhite}});
}

}  // namespace tarrow
