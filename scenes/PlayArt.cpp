#include "scenes/PlayArt.h"

#include "platform/loop/RunCache.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Drawing.h"
#include "scenes/Widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace tarrow::PlayArt {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Drawing;

constexpr Color kInk = Color::Hex(0x0D1018);
constexpr int kTrackWidth = 460, kTrackHeight = 40;
constexpr float kFloorDetail = 20;  // pixels a world unit: the floor holds soft shading only

// 0 at `from`, 1 at `to`, clamped.
float Ramp(float value, float from, float to) {
    return std::clamp((value - from) / (to - from), 0.f, 1.f);
}

std::shared_ptr<engine::Sprite> PaintStar(const std::string& name, Color rim, Color top, Color bottom) {
    return Painted(name, 96, 96, [rim, top, bottom](Canvas& canvas) {
        // Rounded points: a smaller star grown back to size.
        canvas.Fill(Grow(Star({0, -2}, 40, 17), 6), rim);
        canvas.Fill(Grow(Star({0, -2}, 36, 15.5f), 4),
                    [top, bottom](Vector2 p) { return Mix(top, bottom, Ramp(-p.y, -30, 34)); });
        canvas.Fill(Grow(Star({-3, 6}, 14, 6), 2), WithAlpha(Color::White(), 0.3f));
    });
}

// A pill as wide as the track, with `inset` pixels taken off all round.
Shape Pill(float inset) {
    const Vector2 half{kTrackWidth / 2.f - inset, kTrackHeight / 2.f - inset};
    return RoundBox({0, 0}, half, half.y);
}

}  // namespace

std::shared_ptr<engine::Sprite> Once(const std::string& name,
                                     const std::function<std::shared_ptr<engine::Sprite>()>& paint) {
    struct Made {
        std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    };
    std::shared_ptr<engine::Sprite>& sprite = engine::RunCache::Current().Get<Made>().sprites[name];
    if (!sprite) sprite = paint();
    return sprite;
}

void PaintGun(Canvas& canvas, Vector2 centre, float scale, Color body) {
    // Shapes and paints are laid out at the play view's size around the turret's centre.
    const auto at = [centre, scale](Shape shape) {
        return [centre, scale, shape = std::move(shape)](Vector2 p) {
            return shape((p - centre) / scale) * scale;
        };
    };
    const auto local = [centre, scale](Paint paint) {
        return [centre, scale, paint = std::move(paint)](Vector2 p) { return paint((p - centre) / scale); };
    };
    const Color rim = Mix(body, Color::Black(), 0.5f), light = Mix(body, Color::White(), 0.35f);
    // A soft shadow all round the turret, so it reads on the floor line at any aim.
    canvas.Fill(at(Circle({0, 0}, 52)), local([](Vector2 p) {
                    return WithAlpha(Color::Black(), 0.35f * Ramp(52 - p.Magnitude(), 0, 10));
                }));
    // The barrel: a cylinder lit from its left, with a steel band at the muzzle.
    const Shape barrel = RoundBox({0, 50}, {16, 46}, 8), band = RoundBox({0, 86}, {19, 8}, 5);
    canvas.Fill(at(Grow(barrel, 3)), rim);
    canvas.Fill(at(barrel), local([body, light](Vector2 p) {
                    const float across = p.x / 16;
                    return across < -0.2f ? Mix(light, body, Ramp(across, -0.9f, -0.2f))
                                          : Mix(body, Color::Black(), 0.3f * Ramp(across, 0.1f, 1));
                }));
    canvas.Fill(at(Grow(band, 2.5f)), rim);
    canvas.Fill(at(band), local([](Vector2 p) {
                    return Mix(Color::Hex(0xFFFFFF), Color::Hex(0xB0BEC5), Ramp(p.x, -19, 19));
                }));
    // The turret: a dark rim, a face lit from above, a socket the loaded ball rests in and a glint.
    canvas.Fill(at(Circle({0, 0}, 42)), rim);
    canvas.Fill(at(Circle({0, 0}, 37)), local([body, light](Vector2 p) {
                    return Mix(light, Mix(body, Color::Black(), 0.2f), Ramp(-p.y, -30, 34));
                }));
    canvas.Fill(at(Circle({0, 0}, 20)), WithAlpha(kInk, 0.45f));
    canvas.Fill(at(Ring({0, 0}, 20, 3)), WithAlpha(Mix(body, Color::White(), 0.6f), 0.7f));
    canvas.Fill(at(Segment({-24, 18}, {-12, 28}, 3.5f)), WithAlpha(Color::White(), 0.55f));
}

std::shared_ptr<engine::Sprite> Gun(Color body) {
    const std::string name =
        "Gun" + std::to_string(Color::Byte(body.r) << 16 | Color::Byte(body.g) << 8 | Color::Byte(body.b));
    return Once(name, [&name, body] {
        return Painted(name, 110, 200, [body](Canvas& canvas) { PaintGun(canvas, {0, 0}, 1, body); });
    });
}

std::array<std::shared_ptr<engine::Sprite>, 2> Stars() {
    return {Once("StarLit",
                 [] {
                     return PaintStar("StarLit", Color::Hex(0xA86F00), Color::Hex(0xFFE566),
                                      Color::Hex(0xFFA000));
                 }),
            Once("StarUnlit", [] {
                return PaintStar("StarUnlit", Color::Hex(0x2A3244), Color::Hex(0x8391AB),
                                 Color::Hex(0x566279));
            })};
}

std::shared_ptr<engine::Sprite> ScoreTrack() {
    return Once("ScoreTrack", [] {
        return Painted("ScoreTrack", kTrackWidth, kTrackHeight, [](Canvas& canvas) {
            canvas.Fill(Pill(0), kInk);
            // Sunken: darkest under its upper edge, where the shadow falls.
            canvas.Fill(Pill(3), [](Vector2 p) {
                return Mix(Color::Hex(0x10141E), Color::Hex(0x262E42), Ramp(-p.y, -14, 14));
            });
        });
    });
}

std::shared_ptr<engine::Sprite> ScoreFill() {
    return Once("ScoreFill", [] {
        return Painted("ScoreFill", kTrackWidth, kTrackHeight, [](Canvas& canvas) {
            canvas.Fill(Pill(3), [](Vector2 p) {
                return Mix(Color::Hex(0x8BDCFF), Color::Hex(0x0288D1), Ramp(-p.y, -16, 16));
            });
            canvas.Fill(RoundBox({0, 7}, {kTrackWidth / 2.f - 16, 4}, 4), WithAlpha(Color::White(), 0.4f));
        });
    });
}

std::shared_ptr<engine::Sprite> BoardFloor(engine::Rect area, float column) {
    return Once("BoardFloor", [area, column] {
        const int w = static_cast<int>(area.width * kFloorDetail),
                  h = static_cast<int>(area.height * kFloorDetail);
        // See-through, so the set's own backdrop still colours the board.
        return Painted(
            "BoardFloor", w, h,
            [area, column, w, h](Canvas& canvas) {
                const Shape all = RoundBox({0, 0}, {w / 2.f + 1, h / 2.f + 1}, 0);
                const auto units = [area](Vector2 p) {
                    return p / kFloorDetail + Vector2{area.width, area.height} / 2;
                };
                // Every other column a shade lighter, so a player sees the lanes the tiles stand in.
                canvas.Fill(all, [area, column, units](Vector2 p) {
                    const int lane =
                        static_cast<int>(std::floor((units(p).x - (area.width - 7 * column) / 2) / column));
                    return WithAlpha(Color::White(), lane % 2 == 1 ? 0.035f : 0);
                });
                // A soft shadow under the walls and the top.
                canvas.Fill(all, [area, units](Vector2 p) {
                    const Vector2 at = units(p);
                    const float wall = std::min({at.x, area.width - at.x, area.height - at.y});
                    return WithAlpha(Color::Black(), 0.4f * (1 - Ramp(wall, 0, 0.45f)));
                });
            },
            kFloorDetail);
    });
}

std::shared_ptr<engine::Sprite> RescueMark() {
    return Once("RescueMark", [] {
        return Painted("RescueMark", 48, 48, [](Canvas& canvas) {
            canvas.Fill(Circle({0, -1}, 23), WithAlpha(kInk, 0.5f));
            canvas.Fill(Circle({0, 0}, 21), Color::White());
            const Shape heart =
                Union({Circle({-6, 4}, 7), Circle({6, 4}, 7), Polygon({{-12.3f, 1}, {12.3f, 1}, {0, -13}})});
            canvas.Fill(heart, Color::Hex(0xE53935));
            canvas.Fill(Circle({-7, 6}, 2.5f), WithAlpha(Color::White(), 0.6f));
        });
    });
}

void AddRescueMark(engine::Image& icon) {
    const Vector2 size = engine::RectTransform::Of(icon.gameObject())->sizeDelta();
    const float side = size.x * 0.45f;
    Widgets::AddImage(icon.transform(), "RescueMark", {size.x / 2 - side * 0.3f, size.y / 2 - side * 0.3f},
                      {side, side}, RescueMark(), Color::White());
}

}  // namespace tarrow::PlayArt
