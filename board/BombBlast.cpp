// The bomb blast's ring, grown and faded frame by frame, and the dying shake of the main camera's picture.
#include "board/BombBlast.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace tarrow {
namespace {

// Each frame the view jumps by this angle round a circle, so it never drifts one way.
constexpr float kShakeTurn = 2.4f;

}  // namespace

void BombBlast::Blast(engine::Vector3 position) {
    if (!rings.empty()) {
        // New entries start at ringTime, the age of a ring at rest, and the remainder keeps next_
        // valid if the list has become shorter.
        ages_.resize(rings.size(), ringTime);
        next_ %= rings.size();
        if (engine::SpriteRenderer* ring = rings[next_].get()) {
            ring->transform().SetPosition(position);
            ring->gameObject().SetActive(true);
            ages_[next_] = 0;
            // A step of zero gives the ring its first look at once, scale 0.4 with the default
            // ringScale and full alpha, instead of the faded one its last use left.
            Spread(next_, 0);
        }
        ++next_;
    }
    shakeLeft_ = shakeTime;
}

engine::Vector2 BombBlast::ShakeOffset() const {
    if (shakeLeft_ <= 0) return {};
    // The strength falls in a straight line with the time left: with the defaults, 0.125 of 0.25
    // seconds left gives 0.035.
    const float strength = shakeAmplitude * shakeLeft_ / shakeTime;
    const float angle = kShakeTurn * static_cast<float>(shakeStep_);
    return {std::cos(angle) * strength, std::sin(angle) * strength};
}

void BombBlast::Update() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < ages_.size(); ++i) Spread(i, dt);
    if (shakeLeft_ <= 0) return;
    // Stopping at exactly zero makes ShakeOffset return zero on the last step, which puts the
    // camera back in its place.
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    ++shakeStep_;
    Shake(ShakeOffset());
}

void BombBlast::Spread(std::size_t ring, float dt) {
    engine::SpriteRenderer* look = ring < rings.size() ? rings[ring].get() : nullptr;
    if (!look || !look->gameObject().activeSelf()) return;
    ages_[ring] += dt;
    if (ages_[ring] >= ringTime) {
        look->gameObject().SetActive(false);
        return;
    }
    // The ring spreads fast and then slows: at t = 0.5 eased is 0.75, so the default scale is 1.3
    // while alpha is 0.5.
    const float t = ages_[ring] / ringTime, eased = 1 - (1 - t) * (1 - t);
    const float scale = ringScale * (0.25f + 0.75f * eased);
    look->transform().SetLocalScale({scale, scale, 1});
    look->color.a = 1 - t;
}

void BombBlast::Shake(engine::Vector2 offset) const {
    if (engine::Camera* camera = engine::Camera::main()) camera->drawOffset = offset;
}

void BombBlast::OnDisable() {
    if (shakeLeft_ > 0) Shake({});
    shakeLeft_ = 0;
    for (const auto& ring : rings)
        if (ring) ring->gameObject().SetActive(false);
}

}  // namespace tarrow
