/*
 * Makes sound clips in the mixer's format along three paths: converting raw samples through SDL,
 * decoding a file through the audio system, or storing a function that renders the samples later.
 * The first two hold their samples from the start. A rendered clip holds only its promised sample
 * count until samples() is first called, which is enough for length() to answer.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                        int channels, int frequency) {
    auto refuse = [&] {
        Log::Warning("cannot make the sound '" + name + "' from " + std::to_string(channels) +
                     " channel(s) at " + std::to_string(frequency) + " Hz: " + SDL_GetError());
        return nullptr;
    };
    SDL_AudioCVT cvt;
    // The cast alone would wrap, so that 257 channels would pass as 1; the clamp keeps such a
    // count at 255.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(std::clamp(channels, 0, 255)), frequency,
                          AUDIO_S16SYS, kChannels, kFrequency) < 0)
        return refuse();
    // SDL converts in place, in a buffer large enough for the longer result.
    std::vector<int16_t> converted(samples.size() * cvt.len_mult);
    std::copy(samples.begin(), samples.end(), converted.begin());
    cvt.buf = reinterpret_cast<Uint8*>(converted.data());
    // SDL counts in bytes, so 1000 samples are given as 2000.
    cvt.len = static_cast<int>(samples.size() * sizeof(int16_t));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return refuse();
    // len_cvt is in bytes too: 1000 mono samples at 44100 Hz become 4000 bytes, hence 2000 stereo
    // samples.
    converted.resize(cvt.needed ? cvt.len_cvt / sizeof(int16_t) : samples.size());
    converted.shrink_to_fit();  // the buffer was sized for SDL's worst case, twice the clip or more
    return std::make_shared<const AudioClip>(std::move(name), std::move(converted));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string name, const std::string& path) {
    std::vector<int16_t> samples;
    std::string error;
    if (!AudioSystem::Decode(path, &samples, &error)) {
        Log::Warning("cannot load the sound '" + name + "' from " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Rendered(std::string name, std::size_t sampleCount,
                                                     std::function<std::vector<int16_t>()> render) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{});
    // The constructor counted the empty vector; the promised count replaces that 0 so length() is
    // right before rendering.
    clip->sampleCount_ = sampleCount;
    clip->render_ = std::move(render);
    return clip;
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), sampleCount_(samples_.size()) {}

const std::vector<int16_t>& AudioClip::samples() const {
    if (render_) {
        // Taken out of the member before it is called, so it runs once and what it captured is
        // released at the end of this block. A moved-from std::function is not sure to be empty,
        // hence the explicit null.
        const auto render = std::move(render_);
        render_ = nullptr;
        samples_ = render();
        if (samples_.size() != sampleCount_)
            Log::Warning("the sound '" + name_ + "' came out " + std::to_string(samples_.size()) +
                         " samples long, not the " + std::to_string(sampleCount_) + " it was made for");
        // From here on length() reports what was really rendered.
        sampleCount_ = samples_.size();
    }
    return samples_;
}

float AudioClip::length() const {
    // The count covers both channels, so one second is 88200 samples and 44100 of them last 0.5
    // seconds.
    return static_cast<float>(sampleCount_) / static_cast<float>(kChannels * kFrequency);
}

}  // namespace engine
