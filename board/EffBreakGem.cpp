/*
 * Looks up two child particle systems once, on waking, and later passes each a start colour.
 */
#include "board/EffBreakGem.h"

#include "platform/scene/GameObject.h"

namespace tarrow {
namespace {
engine::ParticleSystem* ChildSystem(const engine::Transform& parent, int index) {
    // With too few children the result is null, and SetColor skips that system.
    return index < parent.childCount() ? parent.GetChild(index)->GetComponent<engine::ParticleSystem>()
                                       : nullptr;
}
}  // namespace

void EffBreakGem::Awake() {
    ps1 = ChildSystem(transform(), 2);
    ps2 = ChildSystem(transform(), 3);
}

void EffBreakGem::SetColor(engine::Color Color) {
    for (const auto& ps : {ps1, ps2})
        if (ps) ps->startColor = Color;
}

}  // namespace tarrow
