/*
 * Plays one clip each time the panel is enabled and another whenever its skeleton's animation
 * raises the matching event, through a listener that Start adds once.
 */
#include "core/ShowAudioAnimation.h"

#include "core/AudioManager.h"
#include "platform/animation/SkeletonAnimation.h"

namespace tarrow {

void ShowAudioAnimation::OnEnable() {
    AudioManager::PlayClip("ShowPanel");
}

void ShowAudioAnimation::Start() {
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>())
        skeleton->state().Event.Add(*this, [this](engine::TrackEntry&, const engine::EventData& event) {
            if (event.name == kShowAudio) ShowAudio();
        });
}

void ShowAudioAnimation::ShowAudio() {
    AudioManager::PlayClip("Button");
}

}  // namespace tarrow
