/*
 * Keeps the voice numbers that AudioSystem hands out and turns component events and property
 * changes into calls on them. Both ways of playing pass through CanPlay first, then store the new
 * voice: the clip's single one in voice_, the overlapping ones in oneShots_. Later volume, mute
 * and pause changes reach voice_ alone, while Stop and OnDisable end both kinds.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.f, 1.f);
    // With no clip started voice_ is 0, which AudioSystem ignores, so the stored value simply
    // waits for the next sound.
    AudioSystem::SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    AudioSystem::SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    // Checked before the old voice is stopped, so a refused call leaves the current clip playing.
    if (!CanPlay(clip)) return;
    AudioSystem::Stop(voice_);
    voice_ = AudioSystem::Play(clip, EffectiveVolume(), loop, gameObject().name);
    paused_ = false;
}

void AudioSource::Stop() {
    AudioSystem::Stop(voice_);
    for (int voice : oneShots_) AudioSystem::Stop(voice);
    oneShots_.clear();
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!voice_ || paused_) return;
    AudioSystem::SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    AudioSystem::SetPaused(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay(oneShot)) return;
    // Finished voices are dropped here, so the list does not keep growing over many one-shots.
    std::erase_if(oneShots_, [](int voice) { return !AudioSystem::IsPlaying(voice); });
    oneShots_.push_back(
        AudioSystem::Play(oneShot, EffectiveVolume() * volumeScale, false, gameObject().name));
}

bool AudioSource::isPlaying() const {
    return !paused_ && AudioSystem::IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay(const std::shared_ptr<const AudioClip>& what) const {
    if (!gameObject().activeInHierarchy() || !enabled()) {
        Log::Warning("the audio source of '" + gameObject().name + "' is inactive and plays nothing");
        return false;
    }
    if (!what) Log::Warning("the audio source of '" + gameObject().name + "' was given no clip to play");
    return what != nullptr;
}

}  // namespace engine
