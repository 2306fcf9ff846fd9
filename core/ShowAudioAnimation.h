// Gives a panel its opening sound, and a sound for its animation's "ShowAudio" event.
#pragma once

#include "platform/scene/Component.h"

namespace tarrow {

class ShowAudioAnimation : public engine::Component {
public:
    // The event of the panel's animation that plays "Button".
    static constexpr const char* kShowAudio = "ShowAudio";

    // Called by the panel's animation event.
    void ShowAudio();

protected:
    void OnEnable() override;
    // Listens to the animation of the panel's own skeleton, when it has one.
    void Start() override;
};

}  // namespace tarrow
