// Where voices play: the sound device through SDL2_mixer, or the silent backend of headless runs.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A voice is one playing of a clip, named by an id the caller gives and never reuses.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // True when sound reaches a device.
    virtual bool device() const = 0;
    // Starts `clip` as `voice` at `volume` (0 to 1), looping until stopped when `loop` is set.
    virtual void Start(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Started and neither finished nor stopped; a paused voice still counts.
    virtual bool IsPlaying(int voice) = 0;
    // Decodes a sound file into samples of the clip format; false and `error` when it cannot.
    virtual bool Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error) = 0;
};

}  // namespace engine
