// Voices on the sound device through SDL2_mixer: looping sources and one-off sounds in separate channel
// groups.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class MixerBackend final : public AudioBackend {
public:
    // Opens the sound device; null and `error` (SDL's account of the cause) when it cannot.
    static std::unique_ptr<MixerBackend> Open(std::string* error);

    // Opens SDL's audio and the mixer in the clip format; false and `error` when it cannot.
    static bool OpenMixer(std::string* error);
    static void CloseMixer();
    // Decodes a file through the open mixer into samples of the clip format.
    static bool DecodeFile(const std::string& path, std::vector<int16_t>* samples, std::string* error);

    // Use Open: the mixer must be open already.
    MixerBackend();
    ~MixerBackend() override;

    bool device() const override { return true; }
    void Start(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    bool Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error) override;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // What plays on one mixer channel; the clip is kept alive while the mixer reads its samples.
    struct Channel {
        int voice = 0;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };

    int ChannelOf(int voice) const;
    static int FreeChannel(bool loop);

    std::vector<Channel> channels_;
};

}  // namespace engine
