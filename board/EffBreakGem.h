// The break effect of a tile: its two particle systems take the colour of the tile that broke.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tarrow {

class EffBreakGem : public engine::Component {
public:
    // The particle systems of the third and fourth child, taken when the effect is created.
    engine::Ref<engine::ParticleSystem> ps1, ps2;

    // Both systems start their particles in `Color`.
    void SetColor(engine::Color Color);

protected:
    void Awake() override;
};

}  // namespace tarrow
