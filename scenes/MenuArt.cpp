/*
 * Paints the pictures by filling shapes on a canvas whose origin is the centre and whose y points
 * up; later fills cover earlier ones. The MenuArt getters keep what they made in function statics,
 * so repeated calls share the same sprites for the rest of the run. The getters that return a pair
 * rely on its order, and callers pick a look by index 0 or 1. RegisterBalls differs in that it
 * returns nothing and puts its sprites into SpriteLibrary under names.
 */
#include "scenes/MenuArt.h"

#include "core/SpriteLibrary.h"
#include "platform/math/Color.h"
#include "scenes/Drawing.h"
#include "scenes/PlayArt.h"
#include "scenes/PlayerTemplates.h"

#include <algorithm>
#include <map>
#include <string>

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Drawing;

constexpr int kSets = 3, kBalls = 4;
constexpr int kCard = 300, kGun = 220, kBallPixels = 90;
// Each ball of a set leans towards its own colour, so the four read apart at a glance.
constexpr uint32_t kBallTints[kBalls] = {0xFFD23F, 0x4FC3F7, 0xEF5350, 0xAB47BC};

// Wraps round, so set 3 gets the colour of set 0. The cast to an unsigned type before the
// remainder keeps a negative number from giving a negative index.
Color SetColour(int set) {
    return Color::Hex(PlayerTemplates::kGunColours[static_cast<std::size_t>(set) % kSets]);
}

// The rim is filled first and the face, 12 pixels smaller on each side, over it, which leaves the
// rim as a frame. The black mixed into the face grows downwards, from about 0.17 at the top edge
// (y = 136) to about 0.53 at the bottom.
std::shared_ptr<engine::Sprite> Card(const std::string& name, Color face, Color rim) {
    return Painted(name, kCard, kCard, [=](Canvas& canvas) {
        canvas.Fill(RoundBox({0, 0}, {kCard / 2.f - 2, kCard / 2.f - 2}, 44), rim);
        canvas.Fill(RoundBox({0, 0}, {kCard / 2.f - 14, kCard / 2.f - 14}, 34),
                    [face](Vector2 p) { return Mix(face, Color::Black(), 0.35f - p.y / kCard * 0.4f); });
    });
}

std::shared_ptr<engine::Sprite> Gun(const std::string& name, Color body) {
    return Painted(name, kGun, kGun, [=](Canvas& canvas) { PlayArt::PaintGun(canvas, {0, -35}, 1.4f, body); });
}

// Has the gun's picture size, so it can take the gun's place in the same image. The shackle is a
// full ring; the body, filled after it, reaches up to y = 22 and hides the ring's lower part.
std::shared_ptr<engine::Sprite> Padlock(const std::string& name) {
    return Painted(name, kGun, kGun, [=](Canvas& canvas) {
        const Color metal = Color::Hex(0xB0BEC5);
        canvas.Fill(Ring({0, 30}, 50, 16), metal);
        canvas.Fill(RoundBox({0, -40}, {78, 62}, 16), metal);
        canvas.Fill(Circle({0, -30}, 14), Color::Hex(0x37474F));
        canvas.Fill(RoundBox({0, -58}, {6, 20}, 4), Color::Hex(0x37474F));
    });
}

std::shared_ptr<engine::Sprite> Ball(const std::string& name, Color rim) {
    return Painted(name, kBallPixels, kBallPixels, [=](Canvas& canvas) {
        const float r = kBallPixels / 2.f - 1;
        canvas.Fill(Circle({0, 0}, r), [rim, r](Vector2 p) {
            const Vector2 d = p - Vector2{-r * 0.35f, r * 0.35f};
            // The highlight is centred up and to the left and fades to nothing at 1.1 radii.
            // Squaring it keeps the bright spot small: the ball's centre has a shine of about 0.55
            // and gets about 0.3 of white.
            const float shine = std::max(0.f, 1 - d.Magnitude() / (r * 1.1f));
            return Mix(rim, Color::White(), shine * shine);
        });
    }, kBallPixels / 0.3f);
}

}  // namespace

std::array<std::shared_ptr<engine::Sprite>, 2> MenuArt::SetCard(int set) {
    // Painted once a set: the menu and the shop's list show the same cards.
    static std::map<int, std::array<std::shared_ptr<engine::Sprite>, 2>> cards;
    // One locked card serves all the sets, so it is painted once and shared by the map's entries.
    static const auto locked = Card("SetCardLocked", Color::Hex(0x3A4256), Color::Hex(0x596273));
    // try_emplace adds an empty pair only for a set not asked for before, and fresh says whether
    // that happened, so the painting below is skipped on later calls.
    auto [at, fresh] = cards.try_emplace(set);
    if (fresh)
        at->second = {Card("SetCard" + std::to_string(set), SetColour(set), Mix(SetColour(set), Color::White(), 0.4f)),
                      locked};
    return at->second;
}

// Caches as SetCard does, with one padlock shared as the locked look of the sets.
std::array<std::shared_ptr<engine::Sprite>, 2> MenuArt::SetGun(int set) {
    static std::map<int, std::array<std::shared_ptr<engine::Sprite>, 2>> guns;
    static const auto padlock = Padlock("Padlock");
    auto [at, fresh] = guns.try_emplace(set);
    if (fresh) at->second = {Gun("SetGun" + std::to_string(set), SetColour(set)), padlock};
    return at->second;
}

std::array<std::shared_ptr<engine::Sprite>, 2> MenuArt::BallPanel() {
    static const std::array<std::shared_ptr<engine::Sprite>, 2> panels = [] {
        Canvas shown(190, 330), empty(190, 330);
        shown.Fill(RoundBox({0, 0}, {93, 163}, 28), Color::Hex(0x3B4660));
        // The darker disc is the ball's seat; the shop's ball panels place their ball image at the
        // same (0, 78), so the two have to move together.
        shown.Fill(Circle({0, 78}, 58), Color::Hex(0x2B3347));
        empty.Fill(RoundBox({0, 0}, {93, 163}, 28), Color::Hex(0x4A5266));
        // The inner box is 8 pixels smaller on each side and leaves a lighter border round the
        // hollow.
        empty.Fill(RoundBox({0, 0}, {85, 155}, 22), Color::Hex(0x232938));
        return std::array{shown.ToSprite("BallPanel"), empty.ToSprite("BallPanelEmpty")};
    }();
    return panels;
}

std::array<std::shared_ptr<engine::Sprite>, 2> MenuArt::SelectMark() {
    static const std::array<std::shared_ptr<engine::Sprite>, 2> marks = [] {
        Canvas chosen(90, 90), other(90, 90);
        chosen.Fill(Circle({0, 0}, 43), Color::Hex(0x43A047));
        // The tick's two strokes are joined into one shape, so the corner where they overlap is
        // filled once.
        chosen.Fill(Union({Segment({-20, 0}, {-6, -16}, 7), Segment({-6, -16}, {22, 16}, 7)}), Color::White());
        other.Fill(Ring({0, 0}, 36, 7), Color::Hex(0x90A4AE));
        return std::array{chosen.ToSprite("MarkChosen"), other.ToSprite("MarkOther")};
    }();
    return marks;
}

std::shared_ptr<engine::Sprite> MenuArt::Coin() {
    static const std::shared_ptr<engine::Sprite> coin = [] {
        // A gold piece lit from above: a dark edge, a face that warms towards the bottom, a raised rim and
        // star, and a glint at the upper left.
        return Painted("MenuCoin", 64, 64, [](Canvas& canvas) {
            const Color edge = Color::Hex(0x9C6A00), deep = Color::Hex(0xD99A12);
            canvas.Fill(Circle({0, 0}, 31), edge);
            canvas.Fill(Circle({0, 1}, 28.5f), [](Vector2 p) {
                // The mix runs with height, from the pale gold at the top of the face to the
                // deeper gold at the bottom. At the topmost point, y = 29.5, the value is just
                // below 0, and the clamp catches it.
                return Mix(Color::Hex(0xFFE27A), Color::Hex(0xF5B21C), std::clamp(0.5f - p.y / 56, 0.f, 1.f));
            });
            canvas.Fill(Ring({0, 1}, 21.5f, 3), deep);
            // The dark star lies 1.5 pixels lower and is a little larger than the bright one
            // filled next, so its rim shows as a shadow below it.
            canvas.Fill(Star({0, -0.5f}, 13, 5.5f), deep);
            canvas.Fill(Star({0, 1}, 12, 5), Color::Hex(0xFFF1B8));
            canvas.Fill(Segment({-19, 9}, {-11, 19}, 2.5f), WithAlpha(Color::White(), 0.75f));
        });
    }();
    return coin;
}

void MenuArt::RegisterBalls() {
    for (int set = 0; set < kSets; ++set)
        for (int ball = 0; ball < kBalls; ++ball) {
            // Gives twelve names, "Ball0_0" to "Ball2_3"; they are lookup keys and must agree with
            // the data table's spelling.
            const std::string name = "Ball" + std::to_string(set) + "_" + std::to_string(ball);
            // Ball 0 of the first set keeps the play view's yellow.
            const Color rim = set == 0 && ball == 0
                                  ? Color::Hex(kBallTints[0])
                                  : Mix(Color::Hex(kBallTints[ball]), SetColour(set), 0.35f);
            SpriteLibrary::Register(name, Ball(name, rim));
        }
}

}  // namespace tarrow
