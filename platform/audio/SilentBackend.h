// Voices that reach no device but keep time, so headless runs see sounds start, end and stop as they would.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class SilentBackend final : public AudioBackend {
public:
    SilentBackend() = default;
    ~SilentBackend() override;

    bool device() const override { return false; }
    void Start(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int, float) override {}
    // A voice lasts its clip's length in real time, paused time not counted; a looping one until stopped.
    bool IsPlaying(int voice) override;
    // The mixer decodes only while open, so the first file opens it on SDL's dummy driver, which outputs
    // nothing, and keeps it open until this backend closes.
    bool Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error) override;

private:
    struct Voice {
        double length = 0;
        bool loop = false;
        double started = 0;
        double pausedAt = -1;  // real time of the pause, negative while playing
        double pausedFor = 0;  // seconds spent paused before the present pause
    };
    static bool Finished(const Voice& voice);

    std::unordered_map<int, Voice> voices_;
    uint64_t lastPrunedFrame_ = 0;
    bool decoderOpen_ = false;
};

}  // namespace engine
