/*
 * Builds each picture by handing Painted a name, a pixel size and a lambda that fills shapes on a
 * Canvas. Coordinates run in pixels from the picture's centre with y up, and a later fill covers
 * an earlier one, so the order of the fills is the layering: dark borders first, faces next,
 * details last. Background and Wheel take their layout from the caller and capture it by value;
 * the other pictures are fixed. Sky supplies the background's colour at each height.
 */
#include "scenes/MapArt.h"

#include "scenes/Drawing.h"

#include <algorithm>
#include <cmath>

namespace tarrow::MapArt {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Drawing;

constexpr Color kStud = Color::Hex(0xFFE082);

// Pixels of the background per canvas unit: a soft picture stretched under crisp buttons.
constexpr float kBackgroundDetail = 0.25f;

// Bottom to top: meadow, forest, sea, dusk, night.
Color Sky(float t) {
    static const Color bands[] = {Color::Hex(0x4E8F3A), Color::Hex(0x2F6B4F), Color::Hex(0x23607E),
                                  Color::Hex(0x4A3D78), Color::Hex(0x1C1838)};
    // Five bands make four blends, so t = 0.6 gives at = 2.4, which is 40% of the way from sea to
    // dusk.
    const float at = std::clamp(t, 0.f, 1.f) * 4;
    // At t = 1, at is 4; holding i at 3 keeps bands[i + 1] inside the array and still yields the
    // last colour in full.
    const int i = std::min(3, static_cast<int>(at));
    return Mix(bands[i], bands[i + 1], at - i);
}

}  // namespace

std::shared_ptr<engine::Sprite> Background(Vector2 size, const std::vector<Vector2>& stops) {
    const int w = static_cast<int>(size.x * kBackgroundDetail),
              h = static_cast<int>(size.y * kBackgroundDetail);
    return Painted(
        "MapBackground", w, h,
        [w, h, stops](Canvas& canvas) {
            // The box reaches 2 pixels past each side, so its own edge never shows in the picture.
            canvas.Fill(RoundBox({0, 0}, {w / 2.f + 2, h / 2.f + 2}, 0), [h](Vector2 p) {
                // Gentle hills: the bands' edges wave across the width.
                const float wave = 12 * std::sin(p.x * 0.045f + p.y * 0.0065f);
                // Maps y from -h/2..h/2 to 0..1. The wave can push the result up to 12 / h outside
                // that range, which Sky clamps.
                return Sky((p.y + wave) / h + 0.5f);
            });
            // The road from stop to stop, a light stone band with a darker border, each piece painted in its
            // box.
            for (int pass = 0; pass < 2; ++pass)
                for (std::size_t i = 1; i < stops.size(); ++i) {
                    // The whole border is laid before any stone; in a single pass, each piece's
                    // border would cut across the stone of the piece before it at their shared
                    // stop. Fewer than two stops draw no road.
                    const Vector2 a = stops[i - 1] * kBackgroundDetail, b = stops[i] * kBackgroundDetail;
                    const float half = pass == 0 ? 11.f : 8.f;
                    // The margin of 16 must stay larger than the widest half-width, 11, or the box
                    // would clip the road's sides and round ends.
                    const engine::Rect box{std::min(a.x, b.x) - 16, std::min(a.y, b.y) - 16,
                                           std::abs(b.x - a.x) + 32, std::abs(b.y - a.y) + 32};
                    const Color colour = pass == 0 ? Color::Hex(0x5D4A36) : Color::Hex(0xE8D9B5);
                    canvas.Fill(Segment(a, b, half), colour, box);
                }
        },
        kBackgroundDetail * 100);
}

std::shared_ptr<engine::Sprite> ButtonOpen() {
    return Painted("MapButtonOpen", 200, 200, [=](Canvas& canvas) {
        canvas.Fill(Circle({0, -4}, 92), Color::Hex(0x1B5E20));
        // The face sits 6 pixels above the dark disc, which leaves a lip 10 pixels deep at the
        // bottom, from -96 to -86. ButtonLocked uses the same two circles, so the buttons match in
        // outline.
        canvas.Fill(Circle({0, 2}, 88), Color::Hex(0x43A047));
        canvas.Fill(Circle({0, 12}, 70), Color::Hex(0x66BB6A));
        // Three sockets the stars won there fill.
        for (int i = -1; i <= 1; ++i) canvas.Fill(Star({i * 52.f, -52}, 26, 11), Color::Hex(0x1B5E20, 0.8f));
    });
}

std::shared_ptr<engine::Sprite> ButtonLocked() {
    return Painted("MapButtonLocked", 200, 200, [=](Canvas& canvas) {
        canvas.Fill(Circle({0, -4}, 92), Color::Hex(0x37474F));
        canvas.Fill(Circle({0, 2}, 88), Color::Hex(0x78909C));
        // A padlock under the number.
        canvas.Fill(Subtract(Ring({0, -38}, 20, 7), RoundBox({0, -62}, {30, 22}, 0)), Color::Hex(0x37474F));
        canvas.Fill(RoundBox({0, -62}, {28, 20}, 5), Color::Hex(0x37474F));
    });
}

std::shared_ptr<engine::Sprite> StarSmall() {
    return Painted("MapStar", 64, 64, [=](Canvas& canvas) {
        canvas.Fill(Star({0, 0}, 31, 13), Color::Hex(0x8D6E00));
        // Same radii as the sockets in ButtonOpen, 26 and 11; change them together so that a star
        // still fits its socket.
        canvas.Fill(Star({0, 1}, 26, 11), Color::Hex(0xFFD54F));
    });
}

std::shared_ptr<engine::Sprite> Marker() {
    return Painted("MapMarker", 120, 150, [=](Canvas& canvas) {
        const Shape pin = Union({Circle({0, 20}, 52), Polygon({{-40, -12}, {40, -12}, {0, -74}})});
        // Grown from the joined shape, so no border line runs between the disc and the point.
        canvas.Fill(Grow(pin, 4), Color::Hex(0x0D1018));
        canvas.Fill(pin, Color::Hex(0xE53935));
        canvas.Fill(Circle({0, 20}, 26), Color::White());
    });
}

std::shared_ptr<engine::Sprite> Gear() {
    return Painted("MapGear", 120, 120, [=](Canvas& canvas) {
        canvas.Fill(Circle({0, 0}, 58), Color::Hex(0x2B3347));
        std::vector<Shape> teeth{Circle({0, 0}, 30)};
        for (int i = 0; i < 8; ++i) {
            const float a = 3.14159265f * i / 4;
            // Eight spokes 45 degrees apart, each reaching 40 + 9 = 49 pixels from the centre,
            // inside the dark disc of 58.
            teeth.push_back(Segment({0, 0}, {40 * std::cos(a), 40 * std::sin(a)}, 9));
        }
        // The hole is cut after the union because every spoke starts at the centre and would
        // otherwise fill it.
        canvas.Fill(Subtract(Union(std::move(teeth)), Circle({0, 0}, 13)), Color::White());
    });
}

std::shared_ptr<engine::Sprite> Wheel(int size, const std::vector<Color>& colours) {
    return Painted("MapWheel", size, size, [size, colours](Canvas& canvas) {
        const float radius = size / 2.f - 4, rim = radius * 0.07f, inner = radius - rim;
        // With no colours the loops that use wedge do not run, leaving a bare disc, ring and hub.
        const float pi = 3.14159265f, wedge = 2 * pi / static_cast<float>(colours.size());
        // The direction `angle` radians clockwise from straight up.
        auto along = [](float angle, float length) {
            // Sine gives x and cosine gives y, so angle 0 points up and a quarter turn points
            // right.
            return Vector2{length * std::sin(angle), length * std::cos(angle)};
        };
        canvas.Fill(Circle({0, 0}, radius), Color::Hex(0x5D4037));
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const float centre = wedge * static_cast<float>(i);
            std::vector<Vector2> corners{{0, 0}};
            // Thirteen points approximate the arc by 12 chords; with 8 colours each spans 3.75
            // degrees. The extra 2 pixels of length tuck the outer edge under the pale ring
            // painted later.
            for (int step = 0; step <= 12; ++step)
                corners.push_back(along(centre - wedge / 2 + wedge * step / 12, inner + 2));
            // A lighter band near the rim gives each wedge some depth.
            const Color colour = colours[i];
            const Shape piece = Subtract(Polygon(std::move(corners)), Circle({0, 0}, 1));
            canvas.Fill(piece, [colour, inner](Vector2 p) {
                // The cube keeps the lightening near the rim: 25% white at the inner radius, but
                // only about 3% halfway out.
                return Mix(colour, Color::White(), 0.25f * std::pow(p.Magnitude() / inner, 3.f));
            });
        }
        canvas.Fill(Subtract(Circle({0, 0}, inner + 2), Circle({0, 0}, inner - 1)), Color::Hex(0xFFF3C4));
        // Dividers lie half a wedge past each centre. They follow all the wedges, or the next
        // wedge would cover half of each line.
        for (std::size_t i = 0; i < colours.size(); ++i)
            canvas.Fill(Segment({0, 0}, along(wedge * (static_cast<float>(i) + 0.5f), inner), 3),
                        Color::Hex(0xFFF3C4));
        // Studs on the rim, one at each wedge's edge and centre.
        for (std::size_t i = 0; i < 2 * colours.size(); ++i)
            canvas.Fill(Circle(along(wedge / 2 * static_cast<float>(i), radius - rim / 2), rim * 0.3f),
                        kStud);
        // The hub comes last to hide the point where wedges and dividers meet.
        canvas.Fill(Circle({0, 0}, radius * 0.16f), Color::Hex(0x5D4037));
        canvas.Fill(Circle({0, 0}, radius * 0.12f), Color::Hex(0xFFD54F));
    });
}

std::shared_ptr<engine::Sprite> WheelPointer() {
    return Painted("MapWheelPointer", 120, 150, [](Canvas& canvas) {
        const Shape pointer = Union({Circle({0, 30}, 40), Polygon({{-34, 8}, {34, 8}, {0, -70}})});
        // Grown by 5, the pointer spans -75 to 75, the picture's full height; a thicker border
        // would be cut off.
        canvas.Fill(Grow(pointer, 5), Color::Hex(0x0D1018));
        canvas.Fill(pointer, Color::Hex(0xE53935));
        canvas.Fill(Circle({0, 30}, 16), Color::Hex(0xFFD54F));
    });
}

std::shared_ptr<engine::Sprite> VideoCoins() {
    return Painted("MapVideoCoins", 160, 160, [](Canvas& canvas) {
        canvas.Fill(RoundBox({0, 8}, {70, 52}, 16), Color::Hex(0x0D1018));
        canvas.Fill(RoundBox({0, 8}, {64, 46}, 12), Color::Hex(0x1E88E5));
        // The play mark's tip is at y = 8, level with the screen's centre.
        canvas.Fill(Polygon({{-16, 34}, {-16, -18}, {26, 8}}), Color::White());
        // The coin it pays, over the screen's corner.
        canvas.Fill(Circle({44, -42}, 32), Color::Hex(0x8D6E00));
        canvas.Fill(Circle({44, -40}, 28), Color::Hex(0xFFD54F));
        canvas.Fill(RoundBox({44, -40}, {5, 15}, 3), Color::Hex(0x8D6E00));
    });
}

}  // namespace tarrow::MapArt
