/*
 * Routes sound requests to one process-wide backend and hands out the voice numbers that callers
 * use afterwards. Play clamps the volume, notes the sound in the record, takes the next number and
 * starts it on the backend; the other voice calls pass that number back and ignore 0 or less. The
 * backend, record and counter are globals that share no lock, so calls must come from one thread
 * at a time.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/MixerBackend.h"
#include "platform/audio/SilentBackend.h"

#include <algorithm>

namespace engine {
namespace {
// Enough for any test or script to read back; a long run must not grow without bound.
constexpr std::size_t kMaxRecorded = 10000;

std::unique_ptr<AudioBackend> backend;
std::deque<PlayedSound> record;
// Open and Close leave this counter alone, so a voice kept from an earlier backend does not match
// a sound on the new one.
int lastVoice = 0;

// Sounds played before Open, or after Close, go to a silent backend.
AudioBackend& Backend() {
    if (!backend) backend = std::make_unique<SilentBackend>();
    return *backend;
}
}  // namespace

bool AudioSystem::Open(bool device, std::string* error) {
    // The old backend is destroyed first, so its mixer is closed before another is opened.
    Close();
    record.clear();
    if (!device) {
        backend = std::make_unique<SilentBackend>();
        return true;
    }
    std::string cause;
    // A failed open leaves the backend null here, and the silent one set below takes its place.
    if ((backend = MixerBackend::Open(&cause))) return true;
    if (error)
        *error = "cannot open the audio device: " + cause +
                 " (set SDL_AUDIODRIVER to a working driver, or use --headless)";
    backend = std::make_unique<SilentBackend>();
    return false;
}

void AudioSystem::Close() {
    backend.reset();
}

bool AudioSystem::deviceOpen() {
    return backend && backend->device();
}

int AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                      const std::string& source) {
    if (!clip) return 0;
    volume = std::clamp(volume, 0.f, 1.f);
    record.push_back({clip->name(), volume, loop, source});
    if (record.size() > kMaxRecorded) record.pop_front();
    Backend().Start(++lastVoice, clip, volume, loop);
    return lastVoice;
}

void AudioSystem::Stop(int voice) {
    if (voice > 0) Backend().Stop(voice);
}

void AudioSystem::SetPaused(int voice, bool paused) {
    if (voice > 0) Backend().SetPaused(voice, paused);
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (voice > 0) Backend().SetVolume(voice, std::clamp(volume, 0.f, 1.f));
}

bool AudioSystem::IsPlaying(int voice) {
    return voice > 0 && Backend().IsPlaying(voice);
}

bool AudioSystem::Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    return Backend().Decode(path, samples, error);
}

const std::deque<PlayedSound>& AudioSystem::played() {
    return record;
}

void AudioSystem::ClearPlayed() {
    record.clear();
}

}  // namespace engine
