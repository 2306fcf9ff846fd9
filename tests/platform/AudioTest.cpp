// Clips, sources and the sound output: what the silent backend records, clip timing, and opening a device.
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A sine tone of `seconds`, interleaved; mono at 22.05 kHz unless asked, so making a clip converts it.
std::vector<int16_t> Tone(float seconds, int rate = 22050, int channels = 1) {
    // The frame count is cut to a whole number before it is multiplied by the channels, so the
    // last frame is complete: half a second at 44100 Hz in stereo is 22050 frames, or 44100
    // values.
    std::vector<int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)) * channels);
    // Dividing the index by the channel count gives the channels of one frame the same value, and
    // a peak of 8000 stays well inside 16 bits.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / channels) * 0.1));
    return samples;
}

// Writes 16-bit mono samples as a WAV file.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, uint32_t rate) {
    // The bytes go out in the order the machine holds them, which matches the little-endian fields
    // of a WAV file on a little-endian host.
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a sample: the quarter second used below is 5512 samples, so 11024 bytes of data
    // and 11060 in the RIFF size field.
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make the 36.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, rate);
    // Bytes per second, then bytes per frame and bits per sample. These must agree with each
    // other: 22050 Hz at 2 bytes gives 44100.
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Collects log lines in `warnings` whatever their level, so a count there also proves that nothing
// else was logged. `half` is made before SetUp installs the sink, so a line logged while making it
// would not be counted.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink =
            Log::SetSink([this](Log::Level, std::string_view line) { warnings.emplace_back(line); });
        AudioClips::Clear();
    }
    void TearDown() override {
        // The sink holds `this`, so it has to be replaced before the fixture is destroyed, or a
        // later log line would write into a dead vector.
        Log::SetSink(previousSink);
        AudioClips::Clear();
    }
    AudioSource* MakeSource(const std::string& name) {
        return NewGameObject(name)->AddComponent<AudioSource>();
    }

    // Declared first, so it exists before the clip and the sources and is destroyed after the
    // other members.
    Engine engine;  // headless: the silent backend
    // Half a second is 30 frames at 60 frames a second; the frame counts in the timing test are
    // chosen around that.
    std::shared_ptr<const AudioClip> half = AudioClip::FromSamples("Half", Tone(0.5f), 1, 22050);
    std::vector<std::string> warnings;
    Log::Sink previousSink;
};

}  // namespace

TEST_F(AudioTest, ClipsMadeFromSamplesKeepTheirLength) {
    struct Case {
        int rate;
        int channels;
    };
    // The rate and channels given to Tone are the ones given to FromSamples, so the 44100 values
    // of the stereo case must come out as half a second, not one. The tolerance of a millisecond
    // leaves room for rounding in the conversion.
    for (Case c : {Case{22050, 1}, Case{44100, 2}, Case{48000, 1}, Case{8000, 2}}) {
        auto clip = AudioClip::FromSamples("Tone", Tone(0.5f, c.rate, c.channels), c.channels, c.rate);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "Tone");
        EXPECT_NEAR(clip->length(), 0.5f, 0.001f) << c.rate << " Hz, " << c.channels << " channel(s)";
    }
    // A rate of zero gives no clip and one line in the log. As the count covers the whole test, it
    // also shows that the four good clips logged nothing.
    EXPECT_EQ(AudioClip::FromSamples("Bad", Tone(0.1f), 1, 0), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AudioTest, TheLibraryFindsClipsByTheirExactName) {
    AudioClips::Register(half);
    // Comparing shared pointers checks that the very same clip comes back, not one that merely has
    // equal contents.
    EXPECT_EQ(AudioClips::Find("Half"), half);
    EXPECT_EQ(AudioClips::Find("half"), nullptr);
    auto again = AudioClip::FromSamples("Half", Tone(0.1f), 1, 22050);
    AudioClips::Register(again);
    EXPECT_EQ(AudioClips::Find("Half"), again) << "a clip of the same name replaces the first";
}

TEST_F(AudioTest, PlaysAreRecordedWithTheVolumeTheyStartAt) {
    struct Case {
        float volume;
        bool mute;
        float scale;
        float oneShot;
        float clip;
    };
    // A one-shot starts at the source's volume times its own scale, while Play ignores the scale:
    // in the second row 0.5 * 0.5 gives 0.25 for the one-shot and 0.5 for the clip. Mute turns
    // both to zero, but the plays are still recorded.
    const Case cases[] = {
        {1, false, 1, 1, 1},
        {0.5f, false, 0.5f, 0.25f, 0.5f},
        {0.8f, true, 1, 0, 0},
        {0, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The record is shared by all sources, so it is emptied for the indexes 0 and 1 below to
        // mean this case's two plays.
        AudioSystem::ClearPlayed();
        AudioSource* source = MakeSource("speaker");
        source->clip = half;
        source->loop = true;
        source->SetVolume(c.volume);
        source->SetMute(c.mute);
        // The one-shot goes first and so is entry 0. It must be recorded as not looping although
        // the source's `loop` is already set.
        source->PlayOneShot(half, c.scale);
        source->Play();
        const auto& played = AudioSystem::played();
        ASSERT_EQ(played.size(), 2u);
        EXPECT_FLOAT_EQ(played[0].volume, c.oneShot) << "volume " << c.volume << " mute " << c.mute;
        EXPECT_FALSE(played[0].loop);
        EXPECT_FLOAT_EQ(played[1].volume, c.clip) << "volume " << c.volume << " mute " << c.mute;
        EXPECT_TRUE(played[1].loop);
        EXPECT_EQ(played[1].clip, "Half");
        EXPECT_EQ(played[1].source, "speaker");
        EXPECT_TRUE(source->isPlaying()) << "a silent source still plays";
        Destroy(&source->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(AudioTest, AClipPlaysForItsLengthNotCountingPauses) {
    AudioSource* source = MakeSource("speaker");
    source->clip = half;
    source->Play();
    engine.RunFrames(15);  // 0.25 s
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // One second of pause is longer than the whole clip, so if paused time counted, the source
    // would already be finished at UnPause.
    engine.RunFrames(60);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(10);  // 0.42 s played
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(10);  // 0.58 s
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Two seconds, four times the clip's length.
    engine.RunFrames(120);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip plays until stopped";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, AnInactiveSourceStopsAndPlaysNothingUntilActiveAgain) {
    GameObject& object = *NewGameObject("music");
    // Switched off before the component is added, so that the clip and `playOnAwake` are in place
    // by the time the object becomes active.
    object.SetActive(false);
    AudioSource* source = object.AddComponent<AudioSource>();
    source->clip = half;
    source->loop = true;
    source->playOnAwake = true;
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake starts at activation";

    object.SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Both calls are refused with a warning each, and neither adds to the record, which still
    // holds just the play from activation.
    source->Play();
    source->PlayOneShot(half);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::played().size(), 1u) << "an inactive source plays nothing";
    EXPECT_EQ(warnings.size(), 2u);

    // Activation starts the clip again through `playOnAwake`, not because of the refused Play, and
    // counts as a second play.
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::played().size(), 2u);
}

TEST_F(AudioTest, WavFilesLoadAndMissingFilesGiveNoClip) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("tarrow_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    WriteWav(dir / "coin.wav", Tone(0.25f), 22050);

    auto coin = AudioClip::Load("Coin", (dir / "coin.wav").string());
    ASSERT_NE(coin, nullptr) << (warnings.empty() ? "" : warnings.back());
    EXPECT_NEAR(coin->length(), 0.25f, 0.005f);
    EXPECT_FALSE(AudioSystem::deviceOpen()) << "decoding needs no device";

    EXPECT_EQ(AudioClip::Load("Gone", (dir / "gone.ogg").string()), nullptr);
    // A count of one also means that loading the good file logged nothing.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("gone.ogg"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, TheDummyDriverOpensARealMixer) {
    // Must be set before Open, since SDL picks its driver from this variable when audio starts.
    // The dummy driver needs no sound hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    ASSERT_TRUE(AudioSystem::Open(true, &error)) << error;
    EXPECT_TRUE(AudioSystem::deviceOpen());
    EXPECT_TRUE(error.empty());

    AudioSource* source = MakeSource("speaker");
    source->clip = half;
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    source->SetVolume(0.3f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Pausing, resuming and changing the volume act on the play already under way, so they add no
    // record.
    EXPECT_EQ(AudioSystem::played().size(), 1u);
}

TEST_F(AudioTest, ADeviceThatCannotOpenSaysWhyAndTheGameRunsSilent) {
    // No SDL driver has this name, so opening fails even on a machine with working sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    std::string error;
    EXPECT_FALSE(AudioSystem::Open(true, &error));
    EXPECT_FALSE(AudioSystem::deviceOpen());
    // Position zero means the message begins with this text, where a plain search would accept it
    // further in.
    EXPECT_EQ(error.find("cannot open the audio device: "), 0u) << error;
    EXPECT_NE(error.find("nonexistent"), std::string::npos) << "the cause is named: " << error;
    EXPECT_NE(error.find("SDL_AUDIODRIVER"), std::string::npos) << "and what to do: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);

    AudioSource* source = MakeSource("speaker");
    source->PlayOneShot(half, 0.5f);
    ASSERT_EQ(AudioSystem::played().size(), 1u);
    // The scale alone decides the result, so a source whose volume was not set plays at full
    // volume.
    EXPECT_FLOAT_EQ(AudioSystem::played()[0].volume, 0.5f);
}
