// The targeted skills' scene content: the bomb and hammer marker with its hammer strike, the bomb
// projectile ("Prefabs/Boomb52") and the blasts of the bomb (pool slot 19) and the projectile (slot 16).
#pragma once

#include "platform/scene/Transform.h"
#include "skills/Hove.h"

#include <string>

namespace tarrow {

class SkillTemplates {
public:
    // Pool templates of the bomb's blast (slot 19) and the projectile's blast (slot 16).
    static inline const std::string kEffBoomb = "Prefabs/EffBoomb";
    static inline const std::string kEffBoomb52 = "Prefabs/EffBoomb52";
    // Seconds into the strike when the hammer lands, and when the strike is over.
    static constexpr float kStrikeLands = 0.25f, kStrikeEnds = 0.45f;

    // Registers the projectile and the two blasts; calling it again changes nothing.
    static void Register();
    // The marker, built hidden under `parent`: the gun carries it.
    static Hove* AddHove(engine::Transform& parent);
};

}  // namespace tarrow
