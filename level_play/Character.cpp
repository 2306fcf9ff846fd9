/*
 * Turns three bus events into looping animations: each handler passes its animation's name to
 * Play, which clears the old track and pose first.
 */
#include "level_play/Character.h"

#include "core/EventDispatcherExtension.h"

namespace tarrow {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

void Character::Start() {
    // Filled before Register, because the listener table holds the addresses of these callbacks.
    _OnAnm_Idle = {this, &Character::OnAnm_Idle};
    _OnAnm_Complete = {this, &Character::OnAnm_Complete};
    _OnAnm_Over = {this, &Character::OnAnm_Over};
    listeners_.Register();
    skeAnm = GetComponent<engine::SkeletonAnimation>();
    if (skeAnm) skeAnm->state().SetAnimation(0, Anim_Idle, true);
}

void Character::OnDestroy() {
    listeners_.Remove();
}

void Character::OnAnm_Idle() {
    Play(Anim_Idle);
}

void Character::OnAnm_Complete() {
    Play(Anim_Complete);
}

void Character::OnAnm_Over() {
    Play(Anim_Over);
}

void Character::Play(const std::string& animation) {
    if (!skeAnm) return;
    // Without the clear and the setup pose, the old animation could leave bones out of place.
    skeAnm->state().ClearTracks();
    skeAnm->SetToSetupPose();
    skeAnm->state().SetAnimation(0, animation, true);
}

}  // namespace tarrow
