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

using namespace tarrow;

namespace {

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
        engine.RunFrames(1);
        engine::AudioSystem::ClearPlayed();
        return manager;
    }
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
    audio->SetMusicVolume(1);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.4f) << "back to the default, not the 0.7 before loading";
    audio->SetEffectVolume(0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MUSIC_VOLUME", -1), 0.4f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("EFFECT_VOLUME", -1), 0);
}

TEST_F(AudioManagerTest, StoredVolumesAreReadBeforeTheFirstFrame) {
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
    EXPECT_EQ(started("HitTile"), AudioManager::kVoicesPerFrame);
    EXPECT_EQ(started("Coin"), 1);
    engine.RunFrames(1);
    audio->Play("HitTile");
    EXPECT_EQ(started("HitTile"), AudioManager::kVoicesPerFrame + 1);
}

TEST_F(AudioManagerTest, NamesMatchInAnyCaseAndUnknownNamesPlayNothing) {
    AudioManager* audio = Create();
    for (const char* name : {"ClickButton", "clickbutton", "CLICKBUTTON", "cLiCkBuTtOn"}) {
        audio->Play(name);
        EXPECT_EQ(Last().clip, "ClickButton");
    }
    engine::AudioSystem::ClearPlayed();
    audio->Play("Trumpet");
    audio->Play(nullptr, "Coin");
    EXPECT_TRUE(engine::AudioSystem::played().empty());
}

TEST_F(AudioManagerTest, EverySoundTheGamePlaysExists) {
    AudioManager* audio = Create();
    for (const char* name : {"ClickButton", "Coin", "Star", "Complete", "GameOver", "HitTile", "UpMap", "Warning",
                             "EatItem", "Switch", "Rotation", "Reward", "ShowPanel", "Button"}) {
        audio->Play(name);
        EXPECT_EQ(Last().clip, name);
    }
}

TEST_F(AudioManagerTest, PanelsSoundWhenShownAndOnTheirEvent) {
    Create();
    engine::GameObject* panel = engine::NewGameObject("Panel");
    panel->SetActive(false);
    auto* sound = panel->AddComponent<ShowAudioAnimation>();
    panel->SetActive(true);
    EXPECT_EQ(Last().clip, "ShowPanel");
    sound->ShowAudio();
    EXPECT_EQ(Last().clip, "Button");
}
