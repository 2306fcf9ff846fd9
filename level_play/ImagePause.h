// The pause menu's sliding picture: its animator slides it in and out as the menu opens and closes.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/ListenerTable.h"
#include "core/Singleton.h"
#include "platform/animation/Animator.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Object.h"

#include <array>
#include <utility>

namespace tarrow {

class ImagePause : public Singleton<ImagePause> {
public:
    // Where the menu's rectangle rests in the play view's layout.
    static constexpr engine::Vector2 kRestPosition{0, 855};

    engine::Ref<engine::Animator> theAnimator;
    EventFramework::EventCallback Ac_ShowImagePause, Ac_HideImagePause;

    // The menu slides in with its controls live, or out with them dead: hidden or going, it takes no
    // press.
    void OnShowImagePause();
    void OnHideImagePause();
    // Leaving the level: the menu slides out and its rectangle is back at its resting place at once.
    void DeactivateObject();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnShowImagePause, &Ac_ShowImagePause},
                                             {EventFramework::EventID::OnHideImagePause, &Ac_HideImagePause}};
    // Sets `trigger` and drops the other one, so a trigger no state took cannot fire later.
    void Trigger(const char* trigger, const char* other);
    void SetControlsLive(bool live);
};

}  // namespace tarrow
