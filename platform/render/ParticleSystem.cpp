// Particle emission, motion under gravity, ageing and drawing as tinted sprites.
#include "platform/render/ParticleSystem.h"

#include "platform/loop/RunCache.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Play only arms state; LateUpdate does the work, ageing and moving live particles before it emits
// the due burst and then the steady rate, so a new particle is first drawn at its origin with age
// zero. Both kinds of emission go through Emit, which enforces maxParticles. Draw changes no
// particle and derives colour and size from age over lifetime.
constexpr float kGravity = 9.81f;

// A white disc with a soft rim, so small particles read as round sparks.
std::vector<uint32_t> DotPixels(int size) {
    std::vector<uint32_t> pixels;
    float radius = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            // Solid out to 0.6 of the radius, then a linear fade to the rim: d = 0.8 gives alpha
            // 0.5.
            float alpha = Mathf::Clamp01((1 - d) / 0.4f);
            pixels.push_back(0xFFFFFF00u | Color::Byte(alpha));
        }
    }
    return pixels;
}

}  // namespace

const Sprite& ParticleSystem::DefaultDot() {
    struct Dot {
        std::shared_ptr<Sprite> sprite = Sprite::FromPixels("ParticleDot", 32, 32, DotPixels(32), 32);
    };
    return *RunCache::Current().Get<Dot>().sprite;
}

float ParticleSystem::Random(MinMax range) {
    // The distribution requires min not to exceed max.
    return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void ParticleSystem::Play() {
    playing_ = true;
    burstDue_ = true;
    time_ = 0;
    pendingEmission_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    // A Stop before the next LateUpdate cancels the burst Play armed.
    burstDue_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vector2 origin = transform().position();
    // Angle 0 points along +x here, so 90 turns it to the object's up; a spread of 90 then covers
    // 45 to 135 degrees.
    float up = transform().angle() + 90;
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        float angle = (up + Random({-spreadAngle / 2, spreadAngle / 2})) * Mathf::Deg2Rad;
        Vector2 velocity = Vector2{std::cos(angle), std::sin(angle)} * Random(startSpeed);
        // The lifetime floor keeps Draw from dividing by zero.
        particles_.push_back(
            {origin, velocity, 0, std::max(Random(startLifetime), 1e-3f), Random(startSize)});
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isEmitting() || !particles_.empty()) return true;
    if (!withChildren) return false;
    // Children are asked without their own children, as this list already reaches them.
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this && child->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravityModifier * kGravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Comes before the isEmitting check, so a burst leaves even when duration is 0.
    if (burstDue_) Emit(burstCount);
    burstDue_ = false;
    if (!isEmitting()) {
        if (particles_.empty()) playing_ = false;  // the play is over
        return;
    }
    time_ += dt;
    pendingEmission_ += rateOverTime * dt;
    // At 10 per second and 0.04 s steps, the third step reaches 1.2: one particle leaves and 0.2
    // carries over. Particles refused at maxParticles are dropped, not carried.
    int due = static_cast<int>(pendingEmission_);
    pendingEmission_ -= due;
    Emit(due);
    if (loop && duration > 0 && time_ >= duration) time_ = std::fmod(time_, duration);
}

void ParticleSystem::Draw(DrawList& list, const Camera& camera) const {
    const Sprite& picture = sprite ? *sprite : DefaultDot();
    float aspect = static_cast<float>(picture.height()) / static_cast<float>(picture.width());
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        Color color = material.Tint(startColor * Color::Lerp(Color::White(), endColorMultiplier, life));
        // With endSizeMultiplier 3, a particle halfway through life is drawn at twice its size.
        float width = p.size * (1 + (endSizeMultiplier - 1) * life) * camera.pixelsPerUnit();
        Vector2 centre = camera.WorldToScreenPoint(p.position);
        Vector2 half{width / 2, width * aspect / 2};
        list.Quad(&picture, Rect{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2}, color,
                  {0, 0, 1, 1}, material.blend);
    }
}

}  // namespace engine
