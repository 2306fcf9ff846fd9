/*
 * Listens for the show and hide events and answers each by firing an animator trigger and
 * switching the child controls. The listeners live from Start to OnDestroy, and DeactivateObject
 * reuses the hide path without an event.
 */
#include "level_play/ImagePause.h"

#include "core/EventDispatcherExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tarrow {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

void ImagePause::Awake() {
    theAnimator = GetComponent<engine::Animator>();
}

void ImagePause::Start() {
    // The listener table points at these two callbacks, so they are filled before it registers.
    Ac_ShowImagePause = {this, &ImagePause::OnShowImagePause};
    Ac_HideImagePause = {this, &ImagePause::OnHideImagePause};
    listeners_.Register();
    SetControlsLive(false);  // the menu starts hidden
}

void ImagePause::OnDestroy() {
    listeners_.Remove();
}

void ImagePause::Trigger(const char* trigger, const char* other) {
    // Without an animator only the slide is skipped; the callers still switch the controls.
    if (!theAnimator) return;
    theAnimator->ResetTrigger(other);
    theAnimator->SetTrigger(trigger);
}

void ImagePause::OnShowImagePause() {
    Trigger("TriggerShow", "TriggerHide");
    SetControlsLive(true);
}

void ImagePause::OnHideImagePause() {
    Trigger("TriggerHide", "TriggerShow");
    SetControlsLive(false);
}

void ImagePause::SetControlsLive(bool live) {
    for (engine::Selectable* control : gameObject().GetComponentsInChildren<engine::Selectable>())
        control->interactable = live;
}

void ImagePause::DeactivateObject() {
    OnHideImagePause();
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition(kRestPosition);
}

}  // namespace tarrow
