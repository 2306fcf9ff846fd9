#include "scenes/GuideArt.h"

#include "platform/loop/RunCache.h"
#include "platform/math/Mathf.h"
#include "scenes/Drawing.h"

#include <cmath>
#include <functional>

namespace tarrow::GuideArt {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Drawing;

constexpr Color kBoard = Color::Hex(0x1E2433);
constexpr Color kFrame = Color::Hex(0x3A4560);
constexpr Color kBlock = Color::Hex(0x4A90E2);
constexpr Color kBall = Color::Hex(0xFFFFFF);
constexpr Color kArrow = Color::Hex(0xFFD54F);
constexpr Color kDanger = Color::Hex(0xEF5350);
constexpr float kCell = 64;  // a block and its gap, in pixels

// The square of half-size `reach` around `p`, which a shape drawn there stays inside.
engine::Rect Around(Vector2 p, float reach) {
    return {p.x - reach, p.y - reach, 2 * reach, 2 * reach};
}

// A little board to draw on, in pixels from its centre, y up.
class Scene {
public:
    Scene() : canvas_(Empty()) {}
    // A block centred at `p`, `scale` times the normal size.
    Scene& Block(Vector2 p, Color face = kBlock, float scale = 1) {
        const float half = 28 * scale;
        const Color rim = Luminance(face) < 0.25f ? Mix(face, Color::White(), 0.4f) : Mix(face, Color::Black(), 0.3f);
        canvas_.Fill(RoundBox(p, {half, half}, 9 * scale), rim, Around(p, half));
        canvas_.Fill(RoundBox(p, {half - 4 * scale, half - 4 * scale}, 6 * scale), face, Around(p, half));
        return *this;
    }
    Scene& Ball(Vector2 p, float radius = 11, Color color = kBall) {
        canvas_.Fill(Circle(p, radius), color, Around(p, radius));
        return *this;
    }
    // The gun at the bottom: a ball on a base.
    Scene& Gun(float x) {
        canvas_.Fill(RoundBox({x, -150}, {34, 10}, 5), Color::Hex(0x90A4AE));
        return Ball({x, -128}, 14);
    }
    // A dotted path through the points, as the aiming preview shows it.
    Scene& Dots(const std::vector<Vector2>& points) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector2 a = points[i], b = points[i + 1];
            const int steps = std::max(1, static_cast<int>((b - a).Magnitude() / 22));
            for (int s = 0; s < steps; ++s) Ball(a + (b - a) * (float(s) / steps), 5);
        }
        return *this;
    }
    // An arrow from `a` to `b`.
    Scene& Arrow(Vector2 a, Vector2 b, Color color = kArrow) {
        const Vector2 d = (b - a) / (b - a).Magnitude(), n{-d.y, d.x};
        const engine::Rect area{std::min(a.x, b.x) - 20, std::min(a.y, b.y) - 20, std::fabs(b.x - a.x) + 40,
                                std::fabs(b.y - a.y) + 40};
        canvas_.Fill(Union({Segment(a, b - d * 14, 6), Polygon({b, b - d * 26 + n * 18, b - d * 26 - n * 18})}),
                     color, area);
        return *this;
    }
    // A shape that stays within `reach` of `p`.
    Scene& Fill(const Shape& shape, Color color, Vector2 p, float reach) {
        canvas_.Fill(shape, color, Around(p, reach));
        return *this;
    }
    std::vector<uint32_t> Done() const { return canvas_.Rgba(); }

private:
    // The framed board every picture starts from, painted once.
    static const Canvas& Empty() {
        static const Canvas empty = [] {
            Canvas canvas(kWidth, kHeight);
            canvas.Fill(RoundBox({0, 0}, {kWidth / 2.f, kHeight / 2.f}, 28), kFrame);
            canvas.Fill(RoundBox({0, 0}, {kWidth / 2.f - 8, kHeight / 2.f - 8}, 22), kBoard);
            return canvas;
        }();
        return empty;
    }

    Canvas canvas_;
};

// A burst of eight short rays around `p`: the distance to the ray nearest in angle.
Shape Burst(Vector2 p, float inner, float outer) {
    return [=](Vector2 q) {
        constexpr float kStep = engine::Mathf::PI / 4;
        const float angle = std::round(std::atan2(q.y - p.y, q.x - p.x) / kStep) * kStep;
        const Vector2 d{std::cos(angle), std::sin(angle)};
        return Segment(p + d * inner, p + d * outer, 4)(q);
    };
}

// A row of plain blocks at height y, from column `from` to `to` (0 is the middle).
Scene& Row(Scene& scene, float y, int from, int to) {
    for (int c = from; c <= to; ++c) scene.Block({c * kCell, y});
    return scene;
}

void Glasses(Scene& s) {  // three bounces in the preview
    Row(s, 120, -3, 3);
    s.Gun(-60).Dots({{-60, -128}, {-260, -20}, {-40, 90}, {200, -10}, {120, 40}});
    s.Fill(Union({Ring({-200, 110}, 22, 7), Ring({-146, 110}, 22, 7), Segment({-178, 112}, {-168, 112}, 3.5f)}),
           kArrow, {-173, 110}, 60);
}

void Bomb(Scene& s) {  // the blocks around the bomb break
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            if (x || y) s.Block({x * kCell, 20 + y * kCell}, Mix(kBlock, kBoard, 0.45f));
    s.Fill(Burst({0, 20}, 36, 150), WithAlpha(kArrow, 0.55f), {0, 20}, 155);
    s.Fill(Union({Circle({0, 16}, 24), Segment({10, 34}, {22, 50}, 4)}), Color::Hex(0x263238), {0, 30}, 40);
    s.Ball({25, 53}, 6, Color::Hex(0xFF9800));
}

void Hammer(Scene& s) {  // one touched block is smashed
    Row(s, -60, -3, 3);
    s.Fill(Segment({60, 150}, {0, 40}, 7), Color::Hex(0x8D6E63), {30, 95}, 70);
    s.Fill(Polygon({{-40, 40}, {14, 80}, {38, 50}, {-16, 10}}), Color::Hex(0xB0BEC5), {0, 45}, 45);
    s.Fill(Burst({0, -60}, 40, 70), kArrow, {0, -60}, 75);
}

void Stop(Scene& s) {  // the board does not come down
    Row(s, 110, -3, 3);
    Row(s, 46, -2, 1);
    std::vector<Vector2> octagon;
    for (int i = 0; i < 8; ++i) {
        const float a = engine::Mathf::PI * (i + 0.5f) / 4;
        octagon.push_back({std::cos(a) * 62, -70 + std::sin(a) * 62});
    }
    s.Fill(Polygon(octagon), kDanger, {0, -70}, 64);
    s.Fill(RoundBox({0, -70}, {34, 9}, 4), Color::White(), {0, -70}, 36);
    s.Arrow({200, 110}, {200, -40}, WithAlpha(kBall, 0.5f));
    s.Fill(Segment({170, 60}, {230, 0}, 6), kDanger, {200, 30}, 40);
}

void BombShot(Scene& s) {  // a thrown bomb blasts where it lands and lifts the board
    Row(s, 110, -3, 3);
    Row(s, 46, -3, 3);
    s.Gun(-150).Dots({{-150, -128}, {-120, -20}, {-70, 30}});
    s.Fill(Burst({-40, 60}, 30, 110), WithAlpha(kArrow, 0.6f), {-40, 60}, 115);
    s.Fill(Circle({-40, 56}, 20), Color::Hex(0x263238), {-40, 56}, 22);
    s.Arrow({180, -60}, {180, 40});
}

void Percent(Scene& s) {  // more chance of an extra point of damage
    s.Block({-140, 40}, kBlock, 1.6f);
    s.Ball({-40, -40}, 16).Arrow({-60, -20}, {-100, 10}, WithAlpha(kBall, 0.6f));
    s.Fill(Union({Ring({80, 70}, 26, 12), Ring({190, -50}, 26, 12), Segment({200, 90}, {70, -70}, 8)}), kArrow,
           {135, 10}, 100);
}

void Power(Scene& s) {  // the first ball becomes a power ball
    Row(s, 110, -3, 3);
    s.Gun(0).Dots({{0, -128}, {0, 60}});
    s.Fill(Circle({0, -40}, 40), WithAlpha(Color::Hex(0xCE93D8), 0.45f), {0, -40}, 42);
    s.Ball({0, -40}, 24, Color::Hex(0xE1BEE7));
    s.Fill(Burst({0, -40}, 44, 70), Color::Hex(0xCE93D8), {0, -40}, 75);
}

void Double(Scene& s) {  // breaking it brings two new blocks beside it
    s.Block({-170, 0}, Color::Hex(0xFF69B4), 1.3f);
    s.Fill(Burst({-170, 0}, 48, 70), kArrow, {-170, 0}, 75);
    s.Arrow({-80, 0}, {20, 0});
    s.Block({100, 40}).Block({170, -30});
}

void BombTile(Scene& s) {  // its four neighbours break with it
    const Vector2 c{0, 0};
    s.Block(c, Color::Hex(0x282828));
    for (Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
        s.Block(c + d * (kCell * 1.6f), Mix(kBlock, kBoard, 0.45f));
        s.Arrow(c + d * 34, c + d * (kCell * 1.6f - 32));
    }
}

void Moving(Scene& s) {  // it slides along its row and turns back
    s.Block({-3 * kCell, 0}).Block({3 * kCell, 0});
    s.Block({0, 0}, Color::Hex(0x8B572A), 1.1f);
    s.Arrow({40, 0}, {140, 0}).Arrow({-40, 0}, {-140, 0});
}

void Teleport(Scene& s) {  // at half its number it jumps to another cell
    s.Block({-170, -40}, Color::Hex(0x00BCD4));
    s.Fill(Ring({-170, -40}, 48, 6), WithAlpha(Color::Hex(0x00BCD4), 0.7f), {-170, -40}, 52);
    s.Arrow({-110, -10}, {110, 60});
    s.Block({170, 80}, Color::Hex(0x00BCD4));
    s.Fill(Ring({170, 80}, 48, 6), WithAlpha(Color::Hex(0x00BCD4), 0.7f), {170, 80}, 52);
}

void Growing(Scene& s) {  // every second turn its number grows
    s.Block({-160, -30}, Color::Hex(0x4CAF50), 0.9f);
    s.Arrow({-90, -20}, {40, 20});
    s.Block({150, 20}, Color::Hex(0x4CAF50), 1.6f);
    s.Arrow({150, 110}, {150, 160});
}

}  // namespace

namespace {

// Each picture's name and its drawing.
const std::pair<const char*, void (*)(Scene&)> kDrawn[] = {
    {"GuideSkill0", Glasses}, {"GuideSkill1", Bomb},     {"GuideSkill2", Hammer},   {"GuideSkill3", Stop},
    {"GuideSkill4", BombShot}, {"GuideSkill5", Percent}, {"GuideSkill6", Power},    {"GuideTile7", Double},
    {"GuideTile8", BombTile}, {"GuideTile9", Moving},    {"GuideTile10", Teleport}, {"GuideTile11", Growing}};

}  // namespace

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, draw] : kDrawn) names.emplace_back(name);
    return names;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    for (const auto& [known, draw] : kDrawn) {
        if (name != known) continue;
        return engine::Sprite::Painted(name, kWidth, kHeight, [draw = draw] {
            Scene scene;
            draw(scene);
            return scene.Done();
        });
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> Finger() {
    struct Hand {
        std::shared_ptr<engine::Sprite> sprite;
    };
    return engine::RunCache::Current()
        .Get<Hand>([] {
            return Hand{Painted("GuideFinger", 180, 240, [](Canvas& canvas) {
                const Color skin = Color::Hex(0xFFCC80), edge = Color::Hex(0x8D6E63);
                const Shape hand = Union({RoundBox({0, 40}, {60, 62}, 30), RoundBox({-8, -40}, {20, 76}, 20),
                                          RoundBox({-52, 80}, {16, 38}, 16)});
                canvas.Fill(Grow(hand, 5), edge);
                canvas.Fill(hand, skin);
                canvas.Fill(RoundBox({-8, -92}, {12, 12}, 8), Color::Hex(0xFFE0B2));  // the nail
            })};
        })
        .sprite;
}

}  // namespace tarrow::GuideArt
