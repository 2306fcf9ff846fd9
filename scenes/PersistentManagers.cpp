/*
 * Creates one object for each long-lived manager, in a fixed order that starts with the event
 * dispatcher and ends with the ads, and fills the audio manager with its clips and music source.
 */
#include "scenes/PersistentManagers.h"

#include "ads/AdsManager.h"
#include "ads/FirebaseManager.h"
#include "core/AudioManager.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "core/SoundBank.h"
#include "crosspromo/ImageLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"

namespace tarrow {

void AddPersistentManagers() {
    using engine::NewGameObject;
    NewGameObject("EventDispatcher")->AddComponent<EventFramework::EventDispatcher>();
    NewGameObject("LevelController")->AddComponent<LevelController>();
    NewGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
    NewGameObject("ImageLoader")->AddComponent<ImageLoader>();
    engine::GameObject* audio = NewGameObject("AudioManager");
    audio->AddComponent<engine::AudioSource>();
    auto* manager = audio->AddComponent<AudioManager>();
    manager->audioClips = SoundBank::Effects();
    // The music has a source of its own on a child object, so its clip and looping leave the
    // source beside AudioManager untouched.
    auto* music = NewGameObject("Music", &audio->transform())->AddComponent<engine::AudioSource>();
    music->clip = SoundBank::Music();
    music->loop = true;
    music->playOnAwake = true;
    manager->musicSource = music;
    NewGameObject("AdsManager")->AddComponent<AdsManager>();
}

}  // namespace tarrow
