// Hides a particle effect once its particles have died out, which hands it back to its pool.
#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tarrow {

class DeactivateParticle : public engine::Component {
public:
    // The system watched, its children included; without one the effect stays visible.
    engine::Ref<engine::ParticleSystem> ps;

    // Seconds between two looks at the particles.
    static constexpr float kCheckInterval = 0.5f;

protected:
    // Starts watching each time the effect is taken.
    void OnEnable() override;

private:
    engine::Routine CheckIfAlive();
};

}  // namespace tarrow
