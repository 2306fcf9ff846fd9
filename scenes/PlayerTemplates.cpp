// The gun, ball and laser templates, with their pictures drawn in code.
#include "scenes/PlayerTemplates.h"

#include "core/PlayField.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Color.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Art.h"
#include "scenes/PlayArt.h"
#include "scenes/SkillTemplates.h"
#include "shooting/GunBallCount.h"
#include "shooting/LightningBolt.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {
namespace {

constexpr int kDots = 40;
constexpr int kBallPixels = 30;  // 0.3 world units: small beside a 1.3 tile, easy to follow
constexpr int kDotPixels = 16;
constexpr int kLaserFrames = 4;
constexpr engine::Vector3 kPlayerStart{0, PlayField::kGunY, 0};

uint32_t Rgba(engine::Color c) {
    return static_cast<uint32_t>(engine::Color::Byte(c.r)) << 24 |
           static_cast<uint32_t>(engine::Color::Byte(c.g)) << 16 |
           static_cast<uint32_t>(engine::Color::Byte(c.b)) << 8 | engine::Color::Byte(c.a);
}

// A shaded ball: `rim` at its edge brightening to white at a highlight up and to the left.
std::shared_ptr<engine::Sprite> PaintBall(const std::string& name, engine::Color rim) {
    const int d = kBallPixels;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(d) * d);
    const float r = d / 2.f;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            const float hx = dx + r * 0.35f, hy = dy + r * 0.35f;
            const float shine = std::clamp(1 - std::sqrt(hx * hx + hy * hy) / (r * 1.1f), 0.f, 1.f);
            engine::Color c = engine::Color::Lerp(rim, engine::Color::White(), shine * shine);
            c.a = edge;
            pixels[static_cast<std::size_t>(y) * d + x] = Rgba(c);
        }
    }
    return engine::Sprite::FromPixels(name, d, d, std::move(pixels));
}

// Every ball of the pool and the gun show the same two pictures: each is painted once a run.
std::shared_ptr<engine::Sprite> BallPicture(const std::string& name, engine::Color rim) {
    return PlayArt::Once(name, [&name, rim] { return PaintBall(name, rim); });
}

// The beam's sheet: frames stacked from the bottom, each a glowing band whose sparks sit further along.
std::shared_ptr<engine::Sprite> PaintLaserSheet() {
    constexpr int w = 64, h = 32 * kLaserFrames;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int frame = (h - 1 - y) / 32;  // rows are written from the top, frames counted from the bottom
        const float across = std::fabs(((y % 32) + 0.5f) / 32.f - 0.5f) * 2;  // 0 at the core, 1 at the edge
        for (int x = 0; x < w; ++x) {
            const float spark =
                0.5f + 0.5f * std::sin((x / static_cast<float>(w) + frame / 4.f) * 6.2831853f * 3);
            const float glow = std::pow(1 - across, 2.f) * (0.65f + 0.35f * spark);
            const float core = std::clamp(1 - across * 4, 0.f, 1.f);
            engine::Color c = engine::Color::Lerp(engine::Color::Hex(0x46C8FF), engine::Color::White(), core);
            c.a = std::clamp(glow + core, 0.f, 1.f);
            pixels[static_cast<std::size_t>(y) * w + x] = Rgba(c);
        }
    }
    return engine::Sprite::FromPixels("LaserSheet", w, h, std::move(pixels));
}

// Every bolt the pool makes shows the same sheet: painted once, not once a copy.
std::shared_ptr<engine::Sprite> LaserSheet() {
    static const std::shared_ptr<engine::Sprite> sheet = PaintLaserSheet();
    return sheet;
}

engine::SpriteRenderer* AddPicture(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Color color, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->color = color;
    renderer->sortingOrder = order;
    return renderer;
}

// The balls left at the gun, on the floor under it: white with a dark rim, readable on any backdrop.
void AddBallCount(Player& player) {
    engine::GameObject* object = engine::NewGameObject("NumberWeapon", &player.transform());
    object->transform().SetLocalPosition({0, -0.62f, 0});
    auto* label = object->AddComponent<engine::TextRenderer>();
    label->characterSize = 0.4f;
    label->boxSize = {1.6f, 0.5f};
    label->bold = true;
    label->outline = engine::Color::Hex(0x0D1018);
    label->sortingOrder = 5;
    auto* count = object->AddComponent<GunBallCount>();
    count->player = &player;
    count->label = label;
}

// The gun: a turret in the set's colour whose barrel turns with the aim, and the preview dots.
engine::GameObject* BuildPlayer(engine::Transform* parent, engine::Color body) {
    engine::GameObject* root = engine::NewGameObject("Player", parent);
    root->transform().SetPosition(kPlayerStart);
    auto* player = root->AddComponent<Player>();
    player->spriteWeaponDefault = BallPicture("Ball", engine::Color::Hex(0xFFD23F));
    player->spritePower = BallPicture("BallPower", engine::Color::Hex(0xFF4D2E));

    // Drawn under the balls, so the ball resting in the gun shows it is loaded.
    engine::GameObject* gun = engine::NewGameObject("Gun", &root->transform());
    AddPicture(*gun, PlayArt::Gun(body), engine::Color::White(), 0);

    engine::GameObject* dots = engine::NewGameObject("Dots", &root->transform());
    const std::shared_ptr<engine::Sprite> dot = Art::Disc(kDotPixels);
    for (int i = 0; i < kDots; ++i) {
        engine::GameObject* d = engine::NewGameObject("Dot", &dots->transform());
        AddPicture(*d, dot, engine::Color(1, 1, 1, 0.85f), 1);
        d->SetActive(false);
    }
    player->hove = SkillTemplates::AddHove(root->transform());
    AddBallCount(*player);
    return root;
}

engine::GameObject* BuildWeapon(engine::Transform* parent) {
    engine::GameObject* root = engine::NewGameObject("Weapon", parent);
    AddPicture(*root, BallPicture("Ball", engine::Color::Hex(0xFFD23F)), engine::Color::White(), 2);
    root->AddComponent<engine::AudioSource>();
    auto* weapon = root->AddComponent<Weapon>();
    weapon->materialPower = engine::Material::Additive();
    weapon->materialPower.color = engine::Color::Hex(0xFF8A3D);
    return root;
}

engine::GameObject* BuildLaser(engine::Transform* parent) {
    engine::GameObject* root = engine::NewGameObject("Laser", parent);
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.34f;
    line->material = engine::Material::Additive();
    line->material.mainTexture = LaserSheet();
    line->textureMode = engine::LineTextureMode::Tile;
    line->sortingOrder = 20;
    auto* bolt = root->AddComponent<LightningBolt>();
    bolt->Rows = kLaserFrames;
    return root;
}

}  // namespace

void PlayerTemplates::Register() {
    for (std::size_t i = 0; i < kGunColours.size(); ++i) {
        const engine::Color body = engine::Color::Hex(kGunColours[i]);
        engine::Resources::RegisterTemplate(
            "Prefabs/Player" + std::to_string(i + 1),
            [body](engine::Transform* parent) { return BuildPlayer(parent, body); });
    }
    engine::Resources::RegisterTemplate(kWeapon, BuildWeapon);
    engine::Resources::RegisterTemplate(kLaser, BuildLaser);
}

}  // namespace tarrow
