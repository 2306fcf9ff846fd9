// A component that plays clips for its object: its own clip, and one-shots that overlap it.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

// The source's own clip (Play) follows volume and mute while it plays; a one-shot keeps the volume the
// source had when it started. A muted source still plays, silently. Everything the source plays stops
// when its object becomes inactive, and an inactive source plays nothing (logged).
class AudioSource : public Component {
public:
    // The source's own clip, started by Play.
    std::shared_ptr<const AudioClip> clip;
    // Play repeats the clip until stopped.
    bool loop = false;
    // Plays `clip` each time the source becomes active, as music sources do.
    bool playOnAwake = false;

    // The source's volume, 1 at first; set values are clamped to 0..1.
    float volume() const { return volume_; }
    void SetVolume(float value);
    // Muted: everything starts, and the clip goes on, at volume 0.
    bool mute() const { return mute_; }
    void SetMute(bool value);

    // Plays `clip` from its start, replacing whatever clip the source was playing.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip where it is; one-shots play on.
    void Pause();
    // Lets a paused clip go on from where it was held.
    void UnPause();
    // Plays `oneShot` once at volume × `volumeScale`, overlapping anything else the source plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    // The source's clip is playing and not paused.
    bool isPlaying() const;

protected:
    // Plays the clip when playOnAwake is set.
    void OnEnable() override;
    // Stops everything the source plays.
    void OnDisable() override;

private:
    float EffectiveVolume() const { return mute_ ? 0 : volume_; }
    bool CanPlay(const std::shared_ptr<const AudioClip>& what) const;

    float volume_ = 1;
    bool mute_ = false;
    int voice_ = 0;  // the clip's voice, 0 when none
    bool paused_ = false;
    std::vector<int> oneShots_;
};

}  // namespace engine
