#include "core/ShowAudioAnimation.h"

#include "core/AudioManager.h"

namespace tarrow {

void ShowAudioAnimation::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ShowPanel");
}

void ShowAudioAnimation::ShowAudio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Button");
}

}  // namespace tarrow
