// Plays every sound effect by name, holds the music and effect volumes and keeps them in the stored keys.
#pragma once

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarrow {

class AudioManager : public Singleton<AudioManager> {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;  // every effect, set by the scene
    engine::Ref<engine::AudioSource> audioSource;                       // its own source, for effects
    engine::Ref<engine::AudioSource> musicSource;                       // plays the music; set by the scene
    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> dicClips;  // lower-case name
    float musicVolume = 0.7f;
    float soundVolume = 1;
    float musicVolumeDefault = 0.4f;
    float soundVolumeDefault = 1;

    float GetMusicVolume() const { return musicVolume; }
    float GetEffectVolume() const { return soundVolume; }
    // A switch passes 1 or 0: on is the default volume, off is silence; stored at once.
    void SetMusicVolume(float value);
    void SetEffectVolume(float value);
    // The clip of that name (any case) once on the manager's source, overlapping what is playing.
    void Play(const std::string& name);
    // Play(name) on the running game's manager; nothing where there is none (a scene built alone, a tool).
    static void PlayClip(const std::string& name);
    // The same on `source`; nothing when the source is absent, or when the clip has already started
    // kVoicesPerFrame times this frame.
    void Play(engine::AudioSource* source, const std::string& name);
    // A hundred balls hitting in one frame sound no louder than a few, and each voice costs a channel.
    static constexpr int kVoicesPerFrame = 3;
    // As Play(name), but not again within `gap` seconds of game time of the same name, so that a blast breaking
    // many tiles at once sounds as one break.
    void PlaySpaced(const std::string& name, float gap);
    // A volley leaves the gun: its soft shot, and the hit blips start again from the lowest pitch.
    void StartVolley();
    // The tile-hit blip, one step higher every two hits of the volley up to the ladder's top.
    void PlayHit(engine::AudioSource* source);

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<const engine::AudioClip> Find(const std::string& name);

    uint64_t voicesFrame_ = 0;                                         // the frame voicesStarted_ counts
    std::unordered_map<const engine::AudioClip*, int> voicesStarted_;  // one-shots started in it, by clip
    int hitsInVolley_ = 0;
    std::unordered_map<std::string, float> lastPlayed_;  // game time each spaced sound last started
};

}  // namespace tarrow
