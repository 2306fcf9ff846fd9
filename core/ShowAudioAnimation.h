// Gives a panel its opening sound, and a sound for its animation's "ShowAudio" event.
#pragma once

#include "platform/scene/Component.h"

namespace tarrow {

class ShowAudioAnimation : public engine::Component {
public:
    // Called by the panel's animation event.
    void ShowAudio();

protected:
    void OnEnable() override;
};

}  // namespace tarrow
