/*
 * Builds a jointed figure from tinted sprites and gives it three clips: idling, cheering and
 * drooping. AddCharacter lays the parts out under a Body joint, then adds a skeleton animation
 * whose clips address those parts by path, such as "Body/ArmL". The object names and the clips'
 * part names must therefore stay equal, and so must the clip names and those handed to Character.
 * Both mouths are present all the time and the losing clip swaps them by alpha. The mouth pictures
 * and the clip set are obtained through MadeOnceARun.
 */
#include "scenes/CharacterArt.h"

#include "level_play/Character.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/loop/RunCache.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "scenes/Art.h"
#include "scenes/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {
namespace {

using engine::Color;
using engine::PartMotion;
using engine::Vector3;
using Tweens::ColorOf;
using Tweens::Uniform;

// Standing on the board's top edge, over the top wall and under the header: the board stays clear.
constexpr Vector3 kPlace{-3.7f, 6.02f, 0};
// The middle layer of the figure. Feet, arms and antenna lie one below it, the body disc on it,
// belly and eyes one above, and pupils and mouths two above, so the figure takes up orders 4 to 7.
constexpr int kOrder = 5;
constexpr Color kSkin = Color::Hex(0x7ED957);
constexpr Color kDark = Color::Hex(0x1B2A1E);

// A white band along the lower half of an ellipse (a smile), or along its upper half (a frown).
std::shared_ptr<engine::Sprite> PaintMouth(bool smile) {
    constexpr int w = 40, h = 24;
    // The radii follow the middle of the band: 17.5 across and 19 down. That middle starts 2.5
    // pixels from the edge and reaches 21.5 at its furthest, so the outer side of the band just
    // fits the height of 24.
    constexpr float thickness = 5, rx = w / 2.f - thickness / 2, ry = h - thickness;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows run from the top: a smile hangs from the top edge, a frown stands on the bottom one.
            const float down = smile ? y + 0.5f : h - y - 0.5f;
            // Dividing by the radii turns the ellipse into a unit circle, so a length of 1 means
            // the middle of the band.
            const float dx = (x + 0.5f - w / 2.f) / rx, dy = (down - thickness / 2) / ry;
            // Scaling by ry brings the difference back to pixels. This is exact at the deepest
            // point and slightly too large at the sides, where the radius is 17.5, so the band
            // gets a little thinner there.
            const float off = std::fabs(std::sqrt(dx * dx + dy * dy) - 1) * ry;
            // A negative dy is the unwanted half of the ellipse. Elsewhere the band is solid up to
            // 2 pixels from its middle and fades to nothing at 3.
            const float coverage = dy < 0 ? 0 : std::clamp(thickness / 2 - off + 0.5f, 0.f, 1.f);
            pixels[static_cast<std::size_t>(y) * w + x] = 0xFFFFFF00u | static_cast<uint32_t>(coverage * 255);
        }
    return engine::Sprite::FromPixels(smile ? "Smile" : "Frown", w, h, std::move(pixels));
}

// Smile and Frown take no arguments so that each can be named as the template argument of
// MadeOnceARun, which needs a separate function for each picture.
std::shared_ptr<engine::Sprite> Smile() {
    return PaintMouth(true);
}

std::shared_ptr<engine::Sprite> Frown() {
    return PaintMouth(false);
}

// The position is relative to the parent, so a part follows its joint, while the sorting order is
// absolute and does not add to the parent's.
engine::SpriteRenderer* AddLook(engine::Transform& parent, const std::string& name, Vector3 at,
                                std::shared_ptr<engine::Sprite> sprite, Color color, int order = kOrder) {
    engine::GameObject* part = engine::NewGameObject(name, &parent);
    part->transform().SetLocalPosition(at);
    auto* look = part->AddComponent<engine::SpriteRenderer>();
    look->sprite = std::move(sprite);
    look->color = color;
    look->sortingOrder = order;
    return look;
}

// A joint draws nothing. Its origin is the point its children turn about, which is why the
// antenna's joint sits at the foot of the stalk and not at its middle.
engine::Transform& AddJoint(engine::Transform& parent, const std::string& name, Vector3 at) {
    engine::GameObject* joint = engine::NewGameObject(name, &parent);
    joint->transform().SetLocalPosition(at);
    return joint->transform();
}

// An arm hanging from its shoulder, so turning the shoulder swings it.
void AddArm(engine::Transform& body, const std::string& name, float x) {
    engine::Transform& shoulder = AddJoint(body, name, {x, -0.05f, 0});
    // The clips turn the shoulder and never this picture, whose centre stays 0.2 below the pivot.
    AddLook(shoulder, "Look", {0, -0.2f, 0}, Art::RoundedRect(20, 46, 10), kSkin, kOrder - 1);
}

void AddEye(engine::Transform& body, const std::string& name, float x) {
    engine::SpriteRenderer* eye =
        AddLook(body, name, {x, 0.12f, 0}, Art::Disc(30), Color::White(), kOrder + 1);
    // A child of the eye and not of the body, so a blink that flattens the eye flattens the pupil
    // with it.
    AddLook(eye->transform(), "Pupil", {0.02f, -0.02f, 0}, Art::Disc(14), kDark, kOrder + 2);
}

// Squeezes the eye to a tenth of its height and opens it again within 0.14 seconds. Started at
// 1.9, it is shut at 1.97 and open at 2.04, well inside the 2.4 seconds of Idle.
PartMotion Blink(const std::string& eye, float at) {
    return {.part = eye, .scale = {{{at, Uniform(1)}, {at + 0.07f, {1, 0.1f, 1}}, {at + 0.14f, Uniform(1)}}}};
}

// Breathing, a blink and a swaying antenna.
engine::AnimationClip Idle() {
    // Each track ends on the value it began with, so playing the clip again joins without a jump.
    // The body widens to 1.03 as it flattens to 0.97, which keeps its apparent bulk.
    return {.name = "Idle",
            .duration = 2.4f,
            .motions = {{.part = "Body",
                         .offset = {{{0, {}}, {1.2f, {0, 0.06f, 0}}, {2.4f, {}}}},
                         .scale = {{{0, Uniform(1)}, {1.2f, {1.03f, 0.97f, 1}}, {2.4f, Uniform(1)}}}},
                        Blink("Body/EyeL", 1.9f),
                        Blink("Body/EyeR", 1.9f),
                        {.part = "Body/Antenna", .angle = {{{0, -6}, {1.2f, 6}, {2.4f, -6}}}}},
            .events = {}};
}

// Jumping for joy, arms up, a wide grin.
engine::AnimationClip Complete() {
    // The body leaves the ground squashed, is stretched at 0.15 on the way up, peaks at 0.3 and
    // lands squashed at 0.6. It has its normal shape back at 0.75 and rests until 0.9. The arms
    // take mirrored angles and reach their highest swing at the top of the jump.
    return {.name = "Complete",
            .duration = 0.9f,
            .motions = {{.part = "Body",
                         .offset = {{{0, {}}, {0.3f, {0, 0.3f, 0}}, {0.6f, {}}}},
                         .scale = {{{0, {1.1f, 0.9f, 1}},
                                    {0.15f, {0.94f, 1.06f, 1}},
                                    {0.6f, {1.1f, 0.9f, 1}},
                                    {0.75f, Uniform(1)}}}},
                        {.part = "Body/ArmL", .angle = {{{0, -120}, {0.3f, -155}, {0.6f, -120}}}},
                        {.part = "Body/ArmR", .angle = {{{0, 120}, {0.3f, 155}, {0.6f, 120}}}},
                        {.part = "Body/Smile", .scale = {{{0, Uniform(1.35f)}}}},
                        {.part = "Body/Antenna", .angle = {{{0, 12}, {0.3f, -12}, {0.6f, 12}}}}},
            .events = {}};
}

// Slumped, eyes half shut, a frown and a slow shake of the head.
engine::AnimationClip Over() {
    // Tracks with a single key are fixed poses held through the clip; only the body's angle moves,
    // and it returns to 0 at the end. The two alpha tracks trade the smile for the frown and act
    // through the colours bound in AddCharacter.
    return {.name = "Over",
            .duration = 2.0f,
            .motions = {{.part = "Body",
                         .offset = {{{0, {0, -0.08f, 0}}}},
                         .angle = {{{0, 0}, {0.5f, -7}, {1.0f, 0}, {1.5f, 7}, {2.0f, 0}}},
                         .scale = {{{0, {1.08f, 0.9f, 1}}}}},
                        {.part = "Body/EyeL", .scale = {{{0, {1, 0.45f, 1}}}}},
                        {.part = "Body/EyeR", .scale = {{{0, {1, 0.45f, 1}}}}},
                        {.part = "Body/Smile", .alpha = {{{0, 0}}}},
                        {.part = "Body/Frown", .alpha = {{{0, 1}}}},
                        {.part = "Body/ArmL", .angle = {{{0, -8}}}},
                        {.part = "Body/ArmR", .angle = {{{0, 8}}}},
                        {.part = "Body/Antenna", .angle = {{{0, 35}}}}},
            .events = {}};
}

// A clip has to be added here before Character can play it by name.
std::shared_ptr<const engine::SkeletonData> MakeCharacterSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddAnimation(Idle());
    data->AddAnimation(Complete());
    data->AddAnimation(Over());
    return data;
}

}  // namespace

engine::GameObject* AddCharacter(engine::Transform& view) {
    engine::GameObject* root = engine::NewGameObject("Character", &view);
    root->transform().SetPosition(kPlace);
    // The feet hang on the root and not on Body, so they stay on the wall while the body breathes,
    // jumps or sways.
    AddLook(root->transform(), "FootL", {-0.22f, -0.5f, 0}, Art::RoundedRect(34, 20, 10), kDark, kOrder - 1);
    AddLook(root->transform(), "FootR", {0.22f, -0.5f, 0}, Art::RoundedRect(34, 20, 10), kDark, kOrder - 1);

    engine::Transform& body = AddJoint(root->transform(), "Body", {});
    engine::Transform& antenna = AddJoint(body, "Antenna", {0, 0.45f, 0});
    AddLook(antenna, "Stalk", {0, 0.14f, 0}, Art::RoundedRect(8, 30, 4), kSkin, kOrder - 1);
    AddLook(antenna, "Tip", {0, 0.3f, 0}, Art::Disc(18), Color::Hex(0xFFD54F), kOrder - 1);
    AddArm(body, "ArmL", -0.5f);
    AddArm(body, "ArmR", 0.5f);
    AddLook(body, "Look", {}, Art::Disc(104), kSkin);
    AddLook(body, "Belly", {0, -0.16f, 0}, Art::Disc(60), Color::Hex(0xC8F2B4), kOrder + 1);
    AddEye(body, "EyeL", -0.18f);
    AddEye(body, "EyeR", 0.18f);
    engine::SpriteRenderer* smile = AddLook(body, "Smile", {0, -0.1f, 0}, engine::MadeOnceARun<Smile>(), kDark, kOrder + 2);
    engine::SpriteRenderer* frown = AddLook(body, "Frown", {0, -0.12f, 0}, engine::MadeOnceARun<Frown>(), kDark, kOrder + 2);
    frown->color.a = 0;  // shown by the lost animation

    auto* skeleton = root->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::MadeOnceARun<MakeCharacterSkeleton>());
    // The alpha tracks reach the renderers through these bindings, so the paths must be the ones
    // the clips use. Without them the frown would keep its alpha of 0.
    skeleton->BindColor("Body/Smile", ColorOf(*smile));
    skeleton->BindColor("Body/Frown", ColorOf(*frown));
    auto* character = root->AddComponent<Character>();
    character->Anim_Idle = "Idle";
    character->Anim_Complete = "Complete";
    character->Anim_Over = "Over";
    return root;
}

}  // namespace tarrow
