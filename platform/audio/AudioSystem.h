// The sound output: a real device through SDL2_mixer, or a silent backend that records what was played.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One sound started, as tests and the script driver read it back.
struct PlayedSound {
    std::string clip;
    float volume = 0;  // 0 to 1, as it started (0 when muted)
    bool loop = false;
    std::string source;  // name of the object whose source played it
};

class AudioSystem {
public:
    // With `device` true, opens the sound device. When it cannot open, `error` gets one line naming the
    // cause and what to do, false is returned and the silent backend plays instead; with `device` false
    // the silent backend plays. Either way the record of played sounds starts empty.
    static bool Open(bool device, std::string* error);
    static void Close();
    // Sound reaches a device.
    static bool deviceOpen();

    // Starts `clip` at `volume` (clamped to 0..1) for the object named `source` and records it. Returns
    // the voice, never reused; 0 when there is no clip.
    static int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                    const std::string& source);
    static void Stop(int voice);
    static void SetPaused(int voice, bool paused);
    static void SetVolume(int voice, float volume);
    // Started and neither finished nor stopped; a paused voice still counts.
    static bool IsPlaying(int voice);

    // Decodes a sound file into samples of the clip format; false and `error` when it cannot.
    static bool Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error);

    // The sounds started since Open or ClearPlayed, oldest first; only the latest are kept.
    static const std::deque<PlayedSound>& played();
    static void ClearPlayed();
};

}  // namespace engine
