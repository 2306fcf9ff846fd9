/*
 * Simulates playback with timestamps: Start notes a clip's length and starting time, and whether
 * it has ended is worked out from the clock when someone asks. Finished entries are swept out by
 * later Starts, while Stop removes an entry at once. Decoding borrows MixerBackend's static
 * functions, and the destructor closes the mixer only if decoding opened it.
 */
#include "platform/audio/SilentBackend.h"

#include "platform/audio/MixerBackend.h"
#include "platform/time/Time.h"

#include <SDL.h>

namespace engine {

SilentBackend::~SilentBackend() {
    if (decoderOpen_) MixerBackend::CloseMixer();
}

void SilentBackend::Start(int voice, std::shared_ptr<const AudioClip> clip, float, bool loop) {
    // Once a frame is enough: hundreds of balls may each start a sound in the same frame.
    if (lastPrunedFrame_ != Time::frameCount()) {
        lastPrunedFrame_ = Time::frameCount();
        std::erase_if(voices_, [](const auto& entry) { return Finished(entry.second); });
    }
    voices_[voice] = {clip->length(), loop, Time::realtimeAsDouble()};
}

void SilentBackend::Stop(int voice) {
    voices_.erase(voice);
}

void SilentBackend::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    double now = Time::realtimeAsDouble();
    // A repeated pause keeps the first timestamp, and a resume without a pause changes nothing.
    if (paused && v.pausedAt < 0) v.pausedAt = now;
    if (!paused && v.pausedAt >= 0) {
        v.pausedFor += now - v.pausedAt;
        v.pausedAt = -1;
    }
}

bool SilentBackend::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Finished(it->second);
}

bool SilentBackend::Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    if (!decoderOpen_) {
        // The override outranks an SDL_AUDIODRIVER environment setting; it is reset right after
        // opening so that a later real device is chosen as usual.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        decoderOpen_ = MixerBackend::OpenMixer(error);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!decoderOpen_) return false;
    }
    return MixerBackend::DecodeFile(path, samples, error);
}

// While paused, time stands still at pausedAt. A 5 s clip started at 10, paused at 12 and resumed
// at 15 ends at 18, since 18 - 10 - 3 = 5.
bool SilentBackend::Finished(const Voice& voice) {
    if (voice.loop) return false;
    double end = voice.pausedAt >= 0 ? voice.pausedAt : Time::realtimeAsDouble();
    return end - voice.started - voice.pausedFor >= voice.length;
}

}  // namespace engine
