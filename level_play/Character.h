// The little creature of the play view: idle during play, cheering when a level is complete, sad when it
// is lost, following the level's bus events.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/ListenerTable.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>
#include <utility>

namespace tarrow {

class Character : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeAnm;
    std::string Anim_Idle, Anim_Complete, Anim_Over;
    EventFramework::EventCallback _OnAnm_Idle, _OnAnm_Complete, _OnAnm_Over;

    // Each one plays its animation on track 0, looping, from the setup pose.
    void OnAnm_Idle();
    void OnAnm_Complete();
    void OnAnm_Over();

protected:
    // Listens to the level's events and starts idling.
    void Start() override;
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnCharacterAnmIdle, &_OnAnm_Idle},
                                             {EventFramework::EventID::OnComplete, &_OnAnm_Complete},
                                             {EventFramework::EventID::OnGameOver, &_OnAnm_Over}};
    void Play(const std::string& animation);
};

}  // namespace tarrow
