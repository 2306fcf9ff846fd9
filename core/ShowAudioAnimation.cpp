#include "core/ShowAudioAnimation.h"

#include "core/AudioManager.h"
#include "platform/animation/SkeletonAnimation.h"

namespace tarrow {

void ShowAudioAnimation::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ShowPanel");
}

void ShowAudioAnimation::Start() {
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>())
        skeleton->state().Event.Add(*this, [this](engine::TrackEntry&, const engine::EventData& event) {
            if (event.name == kShowAudio) ShowAudio();
        });
}

void ShowAudioAnimation::ShowAudio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Button");
}

}  // namespace tarrow
