/*
 * Polls a particle system from a coroutine started at every enable, and switches the object off
 * once the system is dead or gone.
 */
#include "board/DeactivateParticle.h"

#include "platform/scene/GameObject.h"

namespace tarrow {

void DeactivateParticle::OnEnable() {
    StartCoroutine(CheckIfAlive());
}

engine::Routine DeactivateParticle::CheckIfAlive() {
    if (!ps) co_return;
    for (;;) {
        co_await engine::WaitForSeconds(kCheckInterval);
        if (!ps || !ps->IsAlive(true)) break;
    }
    gameObject().SetActive(false);
}

}  // namespace tarrow
