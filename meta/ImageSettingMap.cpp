/*
 * Turns the bus's show and hide events into animator triggers, from Start until the component is
 * destroyed.
 */
#include "meta/ImageSettingMap.h"

#include "platform/scene/GameObject.h"

namespace tarrow {

void ImageSettingMap::Awake() {
    theAnimator = GetComponent<engine::Animator>();
}

void ImageSettingMap::Start() {
    Ac_ShowImageSettingMap = {this, &ImageSettingMap::OnShowImageSettingMap};
    Ac_HideImageSettingMap = {this, &ImageSettingMap::OnHideImageSettingMap};
    // The table holds the addresses of the two callbacks, so they are filled before it registers
    // them.
    listeners_.Register();
}

void ImageSettingMap::OnDestroy() {
    // The callbacks are bound to this object, so they must leave the bus before it goes.
    listeners_.Remove();
}

// The other trigger is dropped, so one that no state took cannot fire later.
void ImageSettingMap::OnShowImageSettingMap() {
    if (!theAnimator) return;
    theAnimator->ResetTrigger("TriggerHideSetting");
    theAnimator->SetTrigger("TriggerShowSetting");
}

void ImageSettingMap::OnHideImageSettingMap() {
    if (!theAnimator) return;
    theAnimator->ResetTrigger("TriggerShowSetting");
    theAnimator->SetTrigger("TriggerHideSetting");
}

}  // namespace tarrow
