// A sound by name, held as 16-bit stereo samples at the mixer's rate: made in code or decoded from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The clip format, which is also the format the mixer is opened in.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // A clip from interleaved 16-bit samples of any rate and channel count, converted to the clip format.
    // Null, and a logged line, when they cannot be converted.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                        int channels, int frequency);
    // Decodes a WAV or OGG file. Null, and a logged line, when it cannot be read.
    static std::shared_ptr<const AudioClip> Load(std::string name, const std::string& path);

    // A clip of `sampleCount` samples in the clip format that `render` gives the first time they are read:
    // a run without sound, which only asks how long a clip lasts, never renders it.
    static std::shared_ptr<const AudioClip> Rendered(std::string name, std::size_t sampleCount,
                                                     std::function<std::vector<int16_t>()> render);

    // `samples` are interleaved and already in the clip format.
    AudioClip(std::string name, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const;
    // Seconds the clip lasts.
    float length() const;

private:
    std::string name_;
    mutable std::vector<int16_t> samples_;
    mutable std::size_t sampleCount_ = 0;
    mutable std::function<std::vector<int16_t>()> render_;  // until a Rendered clip's samples are read
};

}  // namespace engine
