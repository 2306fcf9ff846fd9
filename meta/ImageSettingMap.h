// The map's settings pop-up: its animator shows and hides it as the map's settings button asks.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/ListenerTable.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tarrow {

class ImageSettingMap : public engine::Component {
public:
    // The pop-up's animator, with its triggers "TriggerShowSetting" and "TriggerHideSetting".
    engine::Ref<engine::Animator> theAnimator;
    EventFramework::EventCallback Ac_ShowImageSettingMap, Ac_HideImageSettingMap;

    // The bus's show and hide events: the pop-up slides in or out.
    void OnShowImageSettingMap();
    void OnHideImageSettingMap();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{
        {EventFramework::EventID::OnShowImageSettingMap, &Ac_ShowImageSettingMap},
        {EventFramework::EventID::OnHideImageSettingMap, &Ac_HideImageSettingMap}};
};

}  // namespace tarrow
