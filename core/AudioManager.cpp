// The game's sound player: effects by name, the volume switches, the rising hit blips of a volley.
#include "core/AudioManager.h"

#include "core/SoundBank.h"
#include "core/StoredKeys.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cctype>

namespace tarrow {
namespace {

const std::string& kMusicKey = StoredKeys::MusicVolume;
const std::string& kEffectKey = StoredKeys::EffectVolume;

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void AudioManager::Awake() { RegisterPersistent(); }

// Fills dicClips, so no name is found before this has run. Keys are lowered here and again in
// Find; both must use the same folding.
void AudioManager::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    for (const auto& clip : audioClips) {
        if (!clip) continue;
        // Names equal but for case would shadow each other: the first one stays and the clash is told.
        if (!dicClips.emplace(Lower(clip->name()), clip).second)
            engine::Log::Warning("two sounds are named \"" + clip->name() + "\" but for case; the first is kept");
    }
    musicVolume = engine::PlayerPrefs::GetFloat(kMusicKey, musicVolumeDefault);
    soundVolume = engine::PlayerPrefs::GetFloat(kEffectKey, soundVolumeDefault);
    if (musicSource) musicSource->SetVolume(musicVolume);
}

void AudioManager::SetMusicVolume(float value) {
    // Works as a switch, not a slider: 0.2 also gives musicVolumeDefault.
    musicVolume = value > 0 ? musicVolumeDefault : 0;
    if (musicSource) musicSource->SetVolume(musicVolume);
    engine::PlayerPrefs::SetFloat(kMusicKey, musicVolume);
}

void AudioManager::SetEffectVolume(float value) {
    // No source is touched: Play sets the volume before each one-shot, so the change is heard from
    // the next effect on.
    soundVolume = value > 0 ? soundVolumeDefault : 0;
    engine::PlayerPrefs::SetFloat(kEffectKey, soundVolume);
}

std::shared_ptr<const engine::AudioClip> AudioManager::Find(const std::string& name) {
    auto it = dicClips.find(Lower(name));
    if (it != dicClips.end()) return it->second;
    engine::Log::Warning("no sound named \"" + name + "\"; nothing is played");
    return nullptr;
}

void AudioManager::Play(const std::string& name) { Play(audioSource.get(), name); }

void AudioManager::PlayClip(const std::string& name) {
    if (AudioManager* audio = Instance()) audio->Play(name);
}

void AudioManager::PlaySpaced(const std::string& name, float gap) {
    const float now = engine::Time::time();
    auto last = lastPlayed_.find(name);
    // A skipped call does not renew the time, so the gap runs from the last accepted one: with
    // 0.05, calls at 0, 0.03 and 0.06 play the first and third. Names are compared as written
    // here, case included.
    if (last != lastPlayed_.end() && now - last->second < gap) return;
    lastPlayed_[name] = now;
    Play(name);
}

void AudioManager::StartVolley() {
    hitsInVolley_ = 0;
    Play("Fire");
}

void AudioManager::PlayHit(engine::AudioSource* source) {
    // The count is halved before it goes up: hits 0 and 1 give step 0, hits 2 and 3 step 1. It
    // rises even when Play then drops the sound.
    Play(source, SoundBank::HitName(hitsInVolley_++ / 2));
}

void AudioManager::Play(engine::AudioSource* source, const std::string& name) {
    if (!source) return;
    auto clip = Find(name);
    if (!clip) return;
    // The counts are cleared by the first sound of a new frame, so no per-frame update is needed.
    if (engine::Time::frameCount() != voicesFrame_) {
        voicesFrame_ = engine::Time::frameCount();
        voicesStarted_.clear();
    }
    // Counted per clip: the fourth start of one clip in a frame is dropped, while another clip
    // still has its own three.
    if (++voicesStarted_[clip.get()] > kVoicesPerFrame) return;
    source->SetVolume(soundVolume);
    source->PlayOneShot(clip);
}

}  // namespace tarrow
