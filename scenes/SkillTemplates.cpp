// The marker, the bomb projectile and the two blasts, drawn in code.
#include "scenes/SkillTemplates.h"

#include "board/DeactivateParticle.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Color.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Art.h"
#include "scenes/BoardTemplates.h"
#include "shooting/Player.h"
#include "skills/ItemSupport_Boomb52.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarrow {
namespace {

using engine::Color;

constexpr int kMarkerOrder = 25;  // over the tiles and the blasts, so the finger sees what it holds
constexpr int kBombPixels = 44;   // 0.44 world units: a ball a little fatter than the gun's

uint32_t Rgba(Color c) {
    return static_cast<uint32_t>(Color::Byte(c.r)) << 24 | static_cast<uint32_t>(Color::Byte(c.g)) << 16 |
           static_cast<uint32_t>(Color::Byte(c.b)) << 8 | Color::Byte(c.a);
}

// Distance from `p` to the segment from `a` to `b`.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float t = std::clamp(engine::Vector2::Dot(p - a, ab) / engine::Vector2::Dot(ab, ab), 0.f, 1.f);
    return engine::Vector2::Distance(p, a + ab * t);
}

// A round black bomb with a shine, a fuse from its top right and a lit spark at the fuse's end.
std::shared_ptr<engine::Sprite> BombPicture() {
    const float d = kBombPixels;
    const engine::Vector2 centre{d * 0.45f, d * 0.58f};  // rows run down: the body sits low
    const float r = d * 0.36f;
    const engine::Vector2 fuseFrom{centre.x + r * 0.6f, centre.y - r * 0.7f}, spark{d * 0.86f, d * 0.1f};
    const float sparkR = d * 0.1f;
    std::vector<uint32_t> pixels(kBombPixels * kBombPixels);
    for (int y = 0; y < kBombPixels; ++y) {
        for (int x = 0; x < kBombPixels; ++x) {
            const engine::Vector2 p{x + 0.5f, y + 0.5f};
            Color c(0, 0, 0, 0);
            if (SegmentDistance(p, fuseFrom, spark) < 2.5f) c = Color::Hex(0xC8A064);
            const float body = engine::Vector2::Distance(p, centre);
            if (body < r + 1) {
                const engine::Vector2 highlight{centre.x - r * 0.4f, centre.y - r * 0.4f};
                const float shine = std::clamp(1 - engine::Vector2::Distance(p, highlight) / r, 0.f, 1.f);
                c = Color::Lerp(Color::Hex(0x262B38), Color::Hex(0x9AA6C0), shine * shine);
                c.a = std::clamp(r + 1 - body, 0.f, 1.f);
            }
            const float glow = engine::Vector2::Distance(p, spark);
            if (glow < sparkR) c = Color::Lerp(Color::Hex(0xFFF3B0), Color::Hex(0xFF7A1A), glow / sparkR);
            pixels[static_cast<std::size_t>(y) * kBombPixels + x] = Rgba(c);
        }
    }
    return engine::Sprite::FromPixels("Boomb52", kBombPixels, kBombPixels, std::move(pixels));
}

// The strike: the hammer winds up, comes down on the tile at kStrikeLands, and rests until kStrikeEnds.
std::shared_ptr<engine::AnimatorController> HammerStrike() {
    engine::PartMotion swing;
    swing.angle.keys = {{0, 0},
                        {0.15f, -30},
                        {SkillTemplates::kStrikeLands, 45},
                        {0.32f, 35},
                        {SkillTemplates::kStrikeEnds, 40}};
    swing.scale.keys = {{0, {1, 1, 1}},
                        {0.15f, {1.15f, 1.15f, 1}},
                        {SkillTemplates::kStrikeLands, {0.95f, 0.95f, 1}},
                        {SkillTemplates::kStrikeEnds, {1, 1, 1}}};
    engine::AnimationClip clip{
        "HammerStrike",
        SkillTemplates::kStrikeEnds,
        {swing},
        {{SkillTemplates::kStrikeLands, Hove::kEventStrike}, {SkillTemplates::kStrikeEnds, Hove::kEventEnd}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState({"Strike", std::move(clip), false, 1});
    return controller;
}

engine::GameObject* BuildBoomb52(engine::Transform* parent) {
    engine::GameObject* root = engine::NewGameObject("Boomb52", parent);
    auto* look = root->AddComponent<engine::SpriteRenderer>();
    look->sprite = BombPicture();
    look->sortingOrder = 4;  // over the balls resting in the gun
    root->AddComponent<ItemSupport_Boomb52>();
    return root;
}

// A blast as wide as the tiles it takes: a flash, a ring of smoke, flying embers in `fire`'s colours.
engine::GameObject* BuildBlast(engine::Transform* parent, const char* name, Color core, Color fire) {
    engine::GameObject* root = engine::NewGameObject(name, parent);
    engine::ParticleSystem* flash = AddBurst(*root, 1, 0.25f, 0.f, 2.4f);
    flash->startColor = Color::Lerp(core, Color::White(), 0.5f);
    flash->endSizeMultiplier = 1.6f;
    engine::ParticleSystem* smoke = AddBurst(*engine::NewGameObject("Smoke", &root->transform()), 14,
                                             {0.5f, 0.8f}, {1.5f, 3.f}, {0.5f, 0.8f});
    smoke->startColor = Color(0.35f, 0.35f, 0.4f, 0.6f);
    smoke->endSizeMultiplier = 2;
    engine::ParticleSystem* embers = AddBurst(*engine::NewGameObject("Embers", &root->transform()), 24,
                                              {0.4f, 0.7f}, {3.f, 7.f}, {0.12f, 0.24f});
    embers->startColor = fire;
    embers->endSizeMultiplier = 0.3f;
    embers->gravityModifier = 0.3f;
    root->AddComponent<DeactivateParticle>()->ps = smoke;
    return root;
}

}  // namespace

void SkillTemplates::Register() {
    engine::Resources::RegisterTemplate(Player::kTemplateBoomb52, BuildBoomb52);
    engine::Resources::RegisterTemplate(kEffBoomb, [](engine::Transform* parent) {
        return BuildBlast(parent, "EffBoomb", Color::Hex(0xFFB300), Color::Hex(0xFF6D00));
    });
    engine::Resources::RegisterTemplate(kEffBoomb52, [](engine::Transform* parent) {
        return BuildBlast(parent, "EffBoomb52", Color::Hex(0xFF5252), Color::Hex(0xFFD740));
    });
}

Hove* SkillTemplates::AddHove(engine::Transform& parent) {
    engine::GameObject* marker = engine::NewGameObject("Hove", &parent);
    marker->AddComponent<engine::SpriteRenderer>()->sortingOrder = kMarkerOrder;
    auto* strike = marker->AddComponent<engine::Animator>();
    strike->controller = HammerStrike();
    strike->SetEnabled(false);  // it plays only during a strike
    auto* hove = marker->AddComponent<Hove>();
    marker->SetActive(false);
    return hove;
}

}  // namespace tarrow
