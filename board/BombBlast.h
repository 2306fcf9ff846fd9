// The bomb tile's blast made felt: a ring spreading from the tile and a short shake of the board's view.
#pragma once

#include "core/Singleton.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"

#include <cstddef>
#include <vector>

namespace tarrow {

class BombBlast : public Singleton<BombBlast> {
public:
    // Used in turn, so blasts close together each get one; hidden at rest.
    std::vector<engine::Ref<engine::SpriteRenderer>> rings;
    float ringTime = 0.35f;        // seconds a ring spreads and fades
    float ringScale = 1.6f;        // its last scale; its first is a quarter of it
    float shakeTime = 0.25f;       // seconds the view shakes, dying away
    float shakeAmplitude = 0.07f;  // world units at the shake's start: a few pixels

    // A ring at `position`, and the view shaken from now.
    void Blast(engine::Vector3 position);
    // How far the board's view stands from its place now; zero at rest.
    engine::Vector2 ShakeOffset() const;

protected:
    void Update() override;
    // A view left shaking would stay off its place: it goes back at once.
    void OnDisable() override;

private:
    void Spread(std::size_t ring, float dt);
    void Shake(engine::Vector2 offset) const;

    std::vector<float> ages_;  // each ring's age; ringTime or more when at rest
    std::size_t next_ = 0;
    float shakeLeft_ = 0;
    int shakeStep_ = 0;
};

}  // namespace tarrow
