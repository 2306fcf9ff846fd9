// The audio manager: stored volumes, the on/off switches, playing by name in any case, the panel sounds.
#include "core/AudioManager.h"
#include "core/ShowAudioAnimation.h"
#include "core/SoundBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tarrow;

namespace {

// Sounds are asked of a real AudioManager, and the tests read what started from the AudioSystem's
// log of played sounds, with the volume of each. Create builds the manager, lets one frame pass
// and empties the log, so a test sees only sounds it caused itself. Volumes are kept in
// PlayerPrefs, and a test that needs stored values must write them before calling Create. Two
// helpers measure the clips' samples directly to compare loudness and pitch.
class AudioManagerTest : public GameTest {
protected:
    // The manager as a scene holds it: its own source, a music source, every effect.
    AudioManager* Create() {
        engine::GameObject* object = engine::NewGameObject("AudioManager");
        object->AddComponent<engine::AudioSource>();
        auto* manager = object->AddComponent<AudioManager>();
        manager->audioClips = SoundBank::Effects();
        engine::GameObject* music = engine::NewGameObject("Music", &object->transform());
        manager->musicSource = music->AddComponent<engine::AudioSource>();
        // The clips and the music source must be in place before this frame, in which the manager
        // starts up. Clearing the log afterwards drops anything that startup played.
        engine.RunFrames(1);
        engine::AudioSystem::ClearPlayed();
        return manager;
    }
    // Needs at least one logged sound, as back() on an empty log is undefined.
    const engine::PlayedSound& Last() { return engine::AudioSystem::played().back(); }

    engine::Engine engine;
};

}  // namespace

TEST_F(AudioManagerTest, FirstStartHasDefaultVolumes) {
    AudioManager* audio = Create();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->GetEffectVolume(), 1);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0.4f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibrate", 0), 0);
}

TEST_F(AudioManagerTest, SwitchesGoToDefaultOrSilenceAndAreStored) {
    AudioManager* audio = Create();
    audio->SetMusicVolume(0);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0);
    // The argument works as a switch: 1 means the default of 0.4, not full volume.
    audio->SetMusicVolume(1);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.4f) << "back to the default, not the 0.7 before loading";
    audio->SetEffectVolume(0);
    // The fallback of -1 can't be a real volume, so it would show up a value that was never
    // stored.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MUSIC_VOLUME", -1), 0.4f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("EFFECT_VOLUME", -1), 0);
}

TEST_F(AudioManagerTest, StoredVolumesAreReadBeforeTheFirstFrame) {
    // Zero is the telling value: it must be read as a stored choice and not taken for "nothing
    // stored", which would bring back 0.4 and 1.
    engine::PlayerPrefs::SetFloat("MUSIC_VOLUME", 0);
    engine::PlayerPrefs::SetFloat("EFFECT_VOLUME", 0);
    AudioManager* audio = Create();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->GetEffectVolume(), 0);
}

TEST_F(AudioManagerTest, EffectsOffSilencesTheNextPlayOnly) {
    AudioManager* audio = Create();
    audio->Play("Complete");
    audio->SetEffectVolume(0);
    audio->Play("HitTile");
    // A silenced play still enters the log, at volume 0, and the earlier sound keeps the volume it
    // started with.
    ASSERT_EQ(engine::AudioSystem::played().size(), 2u);
    EXPECT_FLOAT_EQ(engine::AudioSystem::played()[0].volume, 1);
    EXPECT_FLOAT_EQ(Last().volume, 0);
}

// Balls hitting by the dozen in one frame start a few voices of the hit, not one each; another clip and
// the next frame start afresh.
TEST_F(AudioManagerTest, OneClipStartsAFewVoicesAFrame) {
    AudioManager* audio = Create();
    const auto started = [](const char* clip) {
        const auto& played = engine::AudioSystem::played();
        return std::count_if(played.begin(), played.end(), [&](const auto& sound) { return sound.clip == clip; });
    };
    for (int ball = 0; ball < 40; ++ball) audio->Play("HitTile");
    audio->Play("Coin");
    // Calls beyond the limit leave no entry, so 40 hits show up as just the allowed voices.
    EXPECT_EQ(started("HitTile"), AudioManager::kVoicesPerFrame);
    EXPECT_EQ(started("Coin"), 1);
    engine.RunFrames(1);
    audio->Play("HitTile");
    // The log still holds the first frame's voices, so one more shows that the limit was reset by
    // the new frame.
    EXPECT_EQ(started("HitTile"), AudioManager::kVoicesPerFrame + 1);
}

TEST_F(AudioManagerTest, NamesMatchInAnyCaseAndUnknownNamesPlayNothing) {
    AudioManager* audio = Create();
    for (const char* name : {"ClickButton", "clickbutton", "CLICKBUTTON", "cLiCkBuTtOn"}) {
        audio->Play(name);
        // The log carries the bank's own spelling, whichever one was asked for.
        EXPECT_EQ(Last().clip, "ClickButton");
    }
    engine::AudioSystem::ClearPlayed();
    audio->Play("Trumpet");
    // Without a source to play on, even a known name is ignored.
    audio->Play(nullptr, "Coin");
    EXPECT_TRUE(engine::AudioSystem::played().empty());
}

TEST_F(AudioManagerTest, EverySoundTheGamePlaysExists) {
    AudioManager* audio = Create();
    for (const char* name : {"ClickButton", "Coin", "Star", "Complete", "GameOver", "HitTile", "UpMap", "Warning",
                             "EatItem", "Switch", "Rotation", "Reward", "ShowPanel", "Button", "Fire", "Break",
                             "Bomb", "Item"}) {
        audio->Play(name);
        // An unknown name would log nothing and leave the previous sound as the last one. No two
        // neighbours in the list are the same, so the comparison would catch it.
        EXPECT_EQ(Last().clip, name);
    }
}

// Loudness as a player hears it: the root of the mean square over the clip's first 0.1 s.
float Loudness(const std::string& name) {
    for (const auto& clip : SoundBank::Effects()) {
        if (clip->name() != name) continue;
        const std::vector<int16_t>& s = clip->samples();
        // Left and right values alternate, so kFrequency / 5 values are a tenth of a second of
        // both channels. A shorter clip is measured over all it has.
        const std::size_t n = std::min<std::size_t>(s.size(), engine::AudioClip::kFrequency / 5);  // stereo
        double sum = 0;
        // The cast makes the product and the sum floating point; two squares of full-scale samples
        // would already overflow an int.
        for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
        // The lower bound of 1 gives an empty clip a loudness of 0 instead of a division by zero.
        return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(n, 1)));
    }
    ADD_FAILURE() << "no sound named " << name;
    return 0;
}

// Sign changes per sample: a higher blip crosses zero more often.
float Crossings(const std::string& name) {
    for (const auto& clip : SoundBank::Effects())
        if (clip->name() == name) {
            const std::vector<int16_t>& s = clip->samples();
            int changes = 0;
            // Steps by 2 to compare a sample with the one before it on the same channel. Left
            // values 5, -3, -1, 4 change sign twice; with the right channel the clip has 8 values,
            // so the result is 0.25.
            for (std::size_t i = 2; i < s.size(); i += 2) changes += (s[i] < 0) != (s[i - 2] < 0);
            return static_cast<float>(changes) / static_cast<float>(s.size());
        }
    ADD_FAILURE() << "no sound named " << name;
    return 0;
}

TEST_F(AudioManagerTest, ASoundLastsAsLongBeforeItIsRenderedAsAfter) {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips = SoundBank::Effects();
    clips.push_back(SoundBank::Music());
    for (const auto& clip : clips) {
        // Must be read before samples() is called below, or there would be no length from before
        // rendering to compare with.
        const float before = clip->length();
        EXPECT_GT(before, 0) << clip->name();
        const std::size_t samples = clip->samples().size();
        EXPECT_EQ(clip->length(), before) << clip->name();
        // A remainder would mean a last frame with one channel missing.
        EXPECT_EQ(samples % engine::AudioClip::kChannels, 0u) << clip->name();
    }
}

TEST_F(AudioManagerTest, TheBoardsMoveIsNeverTheLoudestAndTheShotIsSoft) {
    for (const char* louder : {"Break", "Bomb", "Complete"})
        EXPECT_LT(Loudness("UpMap"), Loudness(louder)) << louder;
    for (const char* louder : {"HitTile", "Break", "Bomb", "Item", "UpMap"})
        EXPECT_LT(Loudness("Fire"), Loudness(louder)) << louder;
}

TEST_F(AudioManagerTest, HitBlipsRiseAlongAVolleyAndStartLowAgainOnTheNext) {
    AudioManager* audio = Create();
    // Plays the shot and puts the hit ladder back on its lowest step.
    audio->StartVolley();
    EXPECT_EQ(Last().clip, "Fire");
    std::vector<std::string> heard;
    // The pitch climbs one step every two hits, so the third hit is the first "HitTile1". Twice
    // the steps plus four runs past the top and shows that the ladder stays there.
    for (int i = 0; i < 2 * SoundBank::kHitSteps + 4; ++i) {
        audio->PlayHit(audio->audioSource.get());
        heard.push_back(Last().clip);
    }
    EXPECT_EQ(heard.front(), "HitTile");
    EXPECT_EQ(heard[2], "HitTile1");
    EXPECT_EQ(heard.back(), SoundBank::HitName(SoundBank::kHitSteps - 1)) << "the ladder holds at its top";
    for (int step = 1; step < SoundBank::kHitSteps; ++step)
        EXPECT_GT(Crossings(SoundBank::HitName(step)), Crossings(SoundBank::HitName(step - 1))) << step;
    audio->StartVolley();
    audio->PlayHit(audio->audioSource.get());
    EXPECT_EQ(Last().clip, "HitTile");
}

TEST_F(AudioManagerTest, SpacedSoundsPlayOnceForABurstAndAgainAfterTheGap) {
    AudioManager* audio = Create();
    // No frame runs during the burst, so no time passes and only the first call is outside the
    // gap.
    for (int i = 0; i < 6; ++i) audio->PlaySpaced("Break", 0.05f);
    EXPECT_EQ(engine::AudioSystem::played().size(), 1u);
    engine.RunFrames(6);  // 0.1 s
    audio->PlaySpaced("Break", 0.05f);
    EXPECT_EQ(engine::AudioSystem::played().size(), 2u);
}

TEST_F(AudioManagerTest, PanelsSoundWhenShownAndOnTheirEvent) {
    Create();
    engine::GameObject* panel = engine::NewGameObject("Panel");
    // Hidden before the component is added, so the panel's first showing is the SetActive(true)
    // below.
    panel->SetActive(false);
    auto* sound = panel->AddComponent<ShowAudioAnimation>();
    panel->SetActive(true);
    EXPECT_EQ(Last().clip, "ShowPanel");
    // Called directly here, standing for the panel's animation event.
    sound->ShowAudio();
    EXPECT_EQ(Last().clip, "Button");
}
