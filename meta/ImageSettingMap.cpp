#include "meta/ImageSettingMap.h"

#include "core/EventDispatcherExtension.h"
#include "platform/scene/GameObject.h"

namespace tarrow {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

void ImageSettingMap::Awake() {
    theAnimator = GetComponent<engine::Animator>();
}

void ImageSettingMap::Start() {
    Ac_ShowImageSettingMap = {this, &ImageSettingMap::OnShowImageSettingMap};
    Ac_HideImageSettingMap = {this, &ImageSettingMap::OnHideImageSettingMap};
    EventDispatcherExtension::RegisterListeners(this, Listeners());
}

void ImageSettingMap::OnDestroy() {
    EventDispatcherExtension::RemoveListeners(this, Listeners());
}

std::array<std::pair<EventID, EventFramework::EventCallback*>, 2> ImageSettingMap::Listeners() {
    return {{{EventID::OnShowImageSettingMap, &Ac_ShowImageSettingMap},
             {EventID::OnHideImageSettingMap, &Ac_HideImageSettingMap}}};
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
