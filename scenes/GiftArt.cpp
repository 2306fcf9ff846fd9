/*
 * Paints the gift box's body, lid and glow and builds the clips and skins that animate and dress
 * them. kLooks feeds both sides: Attachment keys its sprites by part and look name, and Skeleton
 * writes the same names into the skins, so a skin picked with SkinOf leads to its sprites.
 * Painting waits until a sprite's pixels are needed, so the painters capture their look by value.
 */
#include "scenes/GiftArt.h"

#include "platform/animation/AnimationClip.h"
#include "platform/math/Color.h"
#include "scenes/Drawing.h"
#include "scenes/Tweens.h"

#include <cmath>
#include <map>
#include <vector>

namespace tarrow::GiftArt {
namespace {

using engine::Color;
using engine::PartMotion;
using engine::Vector2;
using namespace Drawing;
using Tweens::Uniform;

constexpr Color kRibbon = Color::Hex(0xFFD54F);
constexpr Color kRibbonDark = Color::Hex(0xB8860B);
constexpr Color kOutline = Color::Hex(0x0D1018);

// The name serves as skin name and as suffix of attachment and sprite names. SkinOf picks a look
// by position, so Fire must stay first and Ice second.
struct Look {
    const char* name;
    Color face;
};
// Fire's box is red, Ice's blue, as their sets' backgrounds lean.
const Look kLooks[] = {{"Fire", Color::Hex(0xE53935)}, {"Ice", Color::Hex(0x29B6F6)}};

// Lit from above: lighter at the top of the face, darker below.
Paint Shaded(Color face, float height) {
    // The tint reaches full strength at `height` pixels from y = 0. With the body's 60, a point at
    // y = 30 has t = 0.5 and takes 12.5% white; at y = -30 it takes 17.5% black.
    return [face, height](Vector2 p) {
        const float t = p.y / height;
        return t > 0 ? Mix(face, Color::White(), 0.25f * t) : Mix(face, Color::Black(), -0.35f * t);
    };
}

std::shared_ptr<engine::Sprite> Body(const Look& look) {
    return Painted(std::string("GiftBody") + look.name, 180, 130, [look](Canvas& canvas) {
        // Painted back to front: the face is 6 pixels smaller than the outline on every side,
        // which leaves a dark rim, and the light ribbon leaves 4 pixels of the dark one at its
        // left and right.
        canvas.Fill(RoundBox({0, 0}, {88, 63}, 16), kOutline);
        canvas.Fill(RoundBox({0, 0}, {82, 57}, 12), Shaded(look.face, 60));
        canvas.Fill(RoundBox({0, 0}, {16, 58}, 0), kRibbonDark);
        canvas.Fill(RoundBox({0, 0}, {12, 58}, 0), kRibbon);
    });
}

std::shared_ptr<engine::Sprite> Lid(const Look& look) {
    return Painted(std::string("GiftLid") + look.name, 210, 110, [look](Canvas& canvas) {
        // The bow: two loops and a knot over the lid.
        for (float side : {-1.f, 1.f}) {
            canvas.Fill(Ring({side * 30, 28}, 24, 14), kOutline);
            canvas.Fill(Ring({side * 30, 28}, 22, 9), kRibbon);
        }
        canvas.Fill(Circle({0, 16}, 15), kOutline);
        canvas.Fill(Circle({0, 16}, 11), kRibbon);
        // Painted after the bow to hide its foot: the lid's outline tops out at y = 4, while the
        // knot reaches down to y = 1.
        canvas.Fill(RoundBox({0, -24}, {102, 28}, 12), kOutline);
        canvas.Fill(RoundBox({0, -24}, {96, 22}, 9), Shaded(Mix(look.face, Color::White(), 0.1f), 22));
        canvas.Fill(RoundBox({0, -24}, {16, 23}, 0), kRibbonDark);
        canvas.Fill(RoundBox({0, -24}, {12, 23}, 0), kRibbon);
    });
}

// Held at `value` for the whole clip.
template <class T>
engine::Curve<T> Held(T value) {
    return {{{0, value}}};
}

engine::AnimationClip Rest() {
    return {.name = kAnimations[0],
            .duration = 1.6f,
            .motions = {{.part = kBox, .offset = {{{0, {}}, {0.8f, {0, 6, 0}}, {1.6f, {}}}}}},
            .events = {}};
}

// A shake on its corner and the lid hopping, as if something inside wanted out.
engine::AnimationClip Wiggle() {
    // The lid is a child of the box, so its hops ride on the shake. Both are back at zero by 0.6
    // s.
    return {.name = kAnimations[1],
            .duration = 0.7f,
            .motions =
                {{.part = kBox,
                  .angle = {{{0, 0}, {0.1f, -10}, {0.2f, 10}, {0.3f, -8}, {0.4f, 8}, {0.5f, -4}, {0.6f, 0}}}},
                 {.part = kLid,
                  .offset = {{{0, {}}, {0.15f, {0, 16, 0}}, {0.3f, {}}, {0.45f, {0, 10, 0}}, {0.6f, {}}}}}},
            .events = {}};
}

// The lid's final offset and angle: Open ends on them and Opened holds them, so the change of clip
// shows no jump.
const Vector2 kLidOpen{-40, 70};
constexpr float kLidOpenAngle = 22;

engine::AnimationClip Open() {
    // The box squashes first and the lid waits until 0.25 s, so it seems thrown off from below. It
    // overshoots to (-40, 100) at 32 degrees, then settles at (-40, 70) and 22. The glow stays
    // invisible until 0.3 s.
    return {.name = kAnimations[2],
            .duration = 0.9f,
            .motions = {{.part = kBox,
                         .scale = {{{0, Uniform(1)},
                                    {0.2f, {1.15f, 0.85f, 1}},
                                    {0.35f, {0.95f, 1.08f, 1}},
                                    {0.5f, Uniform(1)}}}},
                        {.part = kLid,
                         .offset = {{{0, {}},
                                     {0.25f, {}},
                                     {0.5f, {kLidOpen.x, kLidOpen.y + 30, 0}},
                                     {0.9f, {kLidOpen.x, kLidOpen.y, 0}}}},
                         .angle = {{{0, 0}, {0.25f, 0}, {0.5f, kLidOpenAngle + 10}, {0.9f, kLidOpenAngle}}}},
                        {.part = kGlow,
                         .scale = {{{0, Uniform(0.3f)},
                                    {0.3f, Uniform(0.3f)},
                                    {0.6f, Uniform(1.2f)},
                                    {0.9f, Uniform(1)}}},
                         .alpha = {{{0, 0}, {0.3f, 0}, {0.6f, 1}}}}},
            .events = {}};
}

// The lid stays off, the glow turns slowly behind the box and the box bobs.
engine::AnimationClip Opened() {
    // The glow turns 60 degrees in a clip and its rays stand 30 degrees apart, so the last frame
    // looks like the first and a repeat shows no seam.
    return {.name = kAnimations[3],
            .duration = 2.4f,
            .motions = {{.part = kBox, .offset = {{{0, {}}, {1.2f, {0, 6, 0}}, {2.4f, {}}}}},
                        {.part = kLid,
                         .offset = Held(engine::Vector3{kLidOpen.x, kLidOpen.y, 0}),
                         .angle = Held(kLidOpenAngle)},
                        {.part = kGlow, .angle = {{{0, 0}, {1.2f, -30}, {2.4f, -60}}}, .alpha = Held(1.f)}},
            .events = {}};
}

}  // namespace

std::string SkinOf(int set) {
    // Set 2 gets Ice; every other number, 0 included, gets Fire, which keeps the index inside
    // kLooks.
    return kLooks[set == 2 ? 1 : 0].name;
}

std::shared_ptr<engine::Sprite> Attachment(const std::string& name) {
    // Built on the first call and kept, so boxes of one look share their sprites. An unknown name
    // gives null.
    static const std::map<std::string, std::shared_ptr<engine::Sprite>> sprites = [] {
        std::map<std::string, std::shared_ptr<engine::Sprite>> all;
        for (const Look& look : kLooks) {
            all[std::string("Body") + look.name] = Body(look);
            all[std::string("Lid") + look.name] = Lid(look);
        }
        return all;
    }();
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

std::shared_ptr<engine::Sprite> Glow() {
    return Painted("GiftGlow", 300, 300, [](Canvas& canvas) {
        // Twelve soft rays around a bright heart.
        std::vector<Shape> rays;
        for (int i = 0; i < 12; ++i) {
            const float a = 3.14159265f * i / 6;
            rays.push_back(Polygon({{0, 0},
                                    {140 * std::cos(a - 0.12f), 140 * std::sin(a - 0.12f)},
                                    {140 * std::cos(a + 0.12f), 140 * std::sin(a + 0.12f)}}));
        }
        // The rays overlap near the centre; filling them as one union keeps the alpha from
        // building up there. It falls from 0.75 at the centre to about 0.03 at the tips, 140
        // pixels out.
        canvas.Fill(Union(std::move(rays)), [](Vector2 p) {
            return WithAlpha(kRibbon, 0.75f * std::fmax(0.f, 1 - std::hypot(p.x, p.y) / 145));
        });
        canvas.Fill(Circle({0, 0}, 60), [](Vector2 p) {
            return WithAlpha(Color::Hex(0xFFF8E1), 0.9f * std::fmax(0.f, 1 - std::hypot(p.x, p.y) / 62));
        });
    });
}

std::shared_ptr<const engine::SkeletonData> Skeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    for (engine::AnimationClip clip : {Rest(), Wiggle(), Open(), Opened()})
        data->AddAnimation(std::move(clip));
    // Maps part paths to attachment names, which must match the keys built in Attachment.
    for (const Look& look : kLooks)
        data->AddSkin(
            {look.name, {{kBody, std::string("Body") + look.name}, {kLid, std::string("Lid") + look.name}}});
    return data;
}

}  // namespace tarrow::GiftArt
