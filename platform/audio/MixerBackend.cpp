/*
 * Plays each voice on one of 32 mixer channels, with channels_[i] describing mixer channel i. Open
 * brings up SDL audio and the mixer before the constructor divides the channels; Start then picks
 * a channel from the right group and ties the voice to it, and later calls find that channel again
 * through ChannelOf. A voice whose channel went to a newer sound is no longer found, so calls on
 * it do nothing.
 */
#include "platform/audio/MixerBackend.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kMixerChannels = 32;
// Music and other looping sources get channels of their own, so a burst of effects never cuts them off.
constexpr int kLoopChannels = 4;
constexpr int kLoopGroup = 1;
constexpr int kEffectGroup = 2;
constexpr int kChunkFrames = 1024;

// Maps 0..1 onto the mixer's 0..128, rounding to the nearest step: 0.7 gives 89.6 + 0.5 = 90.1,
// cut to 90.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string* error) {
    if (!OpenMixer(error)) return nullptr;
    return std::make_unique<MixerBackend>();
}

bool MixerBackend::OpenMixer(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts for the hardware, so clips play as they are.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, kChunkFrames, nullptr,
                            0) != 0) {
        *error = Mix_GetError();
        // Undoes the SDL_InitSubSystem above, since after a failure nobody calls CloseMixer.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Missing OGG support is only a warning, because formats such as WAV still load.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("OGG sounds cannot be decoded: ") + Mix_GetError());
    return true;
}

void MixerBackend::CloseMixer() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::DecodeFile(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        *error = Mix_GetError();
        return false;
    }
    // alen counts bytes, so 4096 of them become 2048 samples. They are copied out because the
    // chunk is freed below.
    samples->resize(chunk->alen / sizeof(int16_t));
    std::memcpy(samples->data(), chunk->abuf, samples->size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return true;
}

MixerBackend::MixerBackend() : channels_(kMixerChannels) {
    Mix_AllocateChannels(kMixerChannels);
    Mix_GroupChannels(0, kLoopChannels - 1, kLoopGroup);
    Mix_GroupChannels(kLoopChannels, kMixerChannels - 1, kEffectGroup);
}

MixerBackend::~MixerBackend() {
    // Playback halts before the chunks and clips are released, and the chunks are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    channels_.clear();
    CloseMixer();
}

void MixerBackend::Start(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    int index = FreeChannel(loop);
    Channel& channel = channels_[index];
    auto* bytes =
        reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples().data()));  // the mixer only reads
    // The chunk points into the clip's samples without copying them, which is why the channel
    // holds the clip too. The old chunk is replaced before the old clip is let go, so it does not
    // outlive its samples.
    channel.chunk.reset(
        Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->samples().size() * sizeof(int16_t))));
    channel.clip = std::move(clip);
    channel.voice = voice;
    Mix_Volume(index, MixerVolume(volume));
    if (!channel.chunk || Mix_PlayChannel(index, channel.chunk.get(), loop ? -1 : 0) < 0) {
        Log::Warning("cannot play the sound '" + channel.clip->name() + "': " + Mix_GetError());
        // Forgetting the voice makes IsPlaying report false for a sound that never started.
        channel.voice = 0;
    }
}

void MixerBackend::Stop(int voice) {
    int index = ChannelOf(voice);
    if (index < 0) return;
    Mix_HaltChannel(index);
    channels_[index].voice = 0;
}

void MixerBackend::SetPaused(int voice, bool paused) {
    int index = ChannelOf(voice);
    if (index < 0) return;
    if (paused) {
        Mix_Pause(index);
    } else {
        Mix_Resume(index);
    }
}

void MixerBackend::SetVolume(int voice, float volume) {
    if (int index = ChannelOf(voice); index >= 0) Mix_Volume(index, MixerVolume(volume));
}

bool MixerBackend::IsPlaying(int voice) {
    int index = ChannelOf(voice);
    // A finished sound keeps its voice on the channel until the channel is reused, so the mixer
    // has to be asked too.
    return index >= 0 && Mix_Playing(index) != 0;
}

bool MixerBackend::Decode(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    return DecodeFile(path, samples, error);
}

// Channels without a voice hold 0, so callers must pass a positive voice; AudioSystem filters out
// the rest.
int MixerBackend::ChannelOf(int voice) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

// Loops use channels 0 to 3 and effects 4 to 31, so a fifth loop halts the oldest loop and not an
// effect.
int MixerBackend::FreeChannel(bool loop) {
    int group = loop ? kLoopGroup : kEffectGroup;
    int index = Mix_GroupAvailable(group);
    if (index >= 0) return index;
    // Every channel of the group is busy: the sound that has played longest makes room.
    index = Mix_GroupOldest(group);
    Mix_HaltChannel(index);
    return index;
}

}  // namespace engine
