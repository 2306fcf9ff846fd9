// A small play board for the board tests: the bus, the data tables, the level controller and pools of
// plain stand-in tiles and items, with the game-over line and the spawn limit where the play scene has them.
#pragma once

#include "board/Item.h"
#include "board/ItemRotate.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "board/Tile_Half.h"
#include "core/AudioManager.h"
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameLayers.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/SoundBank.h"
#include "level_play/GameLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/Art.h"
#include "scenes/BoardTemplates.h"
#include "scenes/TileTemplates.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace boardtest {

using engine::GameObject;
using engine::NewGameObject;
using EventFramework::EventID;
using tarrow::MapLevel;
using tarrow::Node;

inline constexpr float kLine = -4.6f;      // the game-over line
inline constexpr float kStartMap = 4.05f;  // spawned tiles stay below it

// The gun: only where it stands is looked at here.
inline GameObject* StandInPlayer(engine::Transform* parent) {
    return NewGameObject("Player", parent);
}

inline void RegisterStandIns() {
    tarrow::RegisterTileTemplates();
    for (const char* path : {"Prefabs/Player1", "Prefabs/Player2", "Prefabs/Player3"})
        engine::Resources::RegisterTemplate(path, StandInPlayer);
    tarrow::RegisterBoardTemplates();
}

inline std::vector<tarrow::PoolSlot> Slots() {
    using P = tarrow::ObjectPools;
    std::vector<tarrow::PoolSlot> slots(P::SlotCount);
    slots[P::SlotTile] = {tarrow::kTemplateTile, 0};
    slots[P::SlotItem] = {tarrow::kTemplateItem, 0};
    slots[P::SlotItemRotate0] = {tarrow::kTemplateItemRotate[0], 0};
    slots[P::SlotItemRotate1] = {tarrow::kTemplateItemRotate[1], 0};
    for (int i = 0; i < 4; ++i) slots[P::SlotTileHalf0 + i] = {tarrow::kTemplateTileHalf[i], 0};
    slots[P::SlotEffBreakGem] = {tarrow::kTemplateEffBreakGem, 0};
    return slots;
}

class BoardTest : public GameTest {
protected:
    void SetUp() override {
        engine::Random::Seed(11);
        RegisterStandIns();
        dispatcher = NewGameObject("EventDispatcher")->AddComponent<EventFramework::EventDispatcher>();
        dispatcher->postObserver = [this](EventID id, const EventFramework::EventParam&) {
            posts.push_back(id);
        };
        NewGameObject("LevelController")->AddComponent<tarrow::LevelController>();
        GameObject* audio = NewGameObject("AudioManager");
        audio->AddComponent<engine::AudioSource>();
        audio->AddComponent<tarrow::AudioManager>()->audioClips = tarrow::SoundBank::Effects();
        level = NewGameObject("GameLevel")->AddComponent<tarrow::GameLevel>();
        level->sceneMap = NewGameObject("Map");  // with a map, the controller waits to be told the level
        pools = NewGameObject("ObjectPools")->AddComponent<tarrow::ObjectPools>(Slots());

        // As a scene builds it: the board wakes with its scene values already set.
        engine::World::Current().BeginConstruction();
        play = NewGameObject("Play");
        over = NewGameObject("OverGame");
        over->transform().SetPosition({0, kLine, 0});
        startMap = NewGameObject("StartMap");
        startMap->transform().SetPosition({0, kStartMap, 0});
        warning = NewGameObject("Warning");
        warning->SetActive(false);
        GameObject* board = NewGameObject("MapLevel");
        board->AddComponent<engine::AudioSource>();
        map = board->AddComponent<MapLevel>();
        map->transformPlay = &play->transform();
        map->pointOverGame = &over->transform();
        map->pointStartMap = &startMap->transform();
        map->warning = warning;
        engine::World::Current().EndConstruction();

        engine.RunFrames(1);          // the managers start
        level->numberRescueMax = 99;  // no turn here completes the level
        engine::AudioSystem::ClearPlayed();
        tarrow::GameLevel::gameState = tarrow::GameState::GamePlay;
        map->indexTileGenerator = 4;
        map->numberAddIndexWhenRow = 1;
    }

    // Steps frames until `done` holds; false when it never did within `frames`.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) engine.RunFrames(1);
        return done();
    }
    int Posted(EventID id) const { return static_cast<int>(std::count(posts.begin(), posts.end(), id)); }
    bool MoveEnded() const { return Posted(EventID::OnEndMovingMap) > 0; }
    int CountTagged(const char* tag) const {
        return static_cast<int>(
            std::count_if(map->dictionaryMap.begin(), map->dictionaryMap.end(),
                          [tag](const auto& cell) { return cell.second->CompareTag(tag); }));
    }
    // Times `clip` was played on the board's own source.
    static int Played(const std::string& clip) {
        const auto& played = engine::AudioSystem::played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const engine::PlayedSound& sound) {
                return sound.clip == clip && sound.source == "MapLevel";
            }));
    }
    // A plain tile of kind 0 with number `number`, registered at `node` and standing at `position`.
    tarrow::Tile* PutTile(Node node, engine::Vector3 position, int number = 4, int kind = 0) {
        GameObject* object = pools->GetPooledObject(tarrow::ObjectPools::SlotTile, position, 0);
        auto* tile = object->GetComponent<tarrow::Tile>();
        const auto& param = tarrow::LevelController::Instance()->dataTile.listParamTile.at(kind);
        tile->Init(param, number, kind, node, &map->transform());
        map->dictionaryMap[node] = object;
        return tile;
    }
    GameObject* PutItem(Node node, engine::Vector3 position, int kind = 6) {
        GameObject* object = pools->GetPooledObject(tarrow::ObjectPools::SlotItem, position, 0);
        object->GetComponent<tarrow::Item>()->Init(kind, nullptr, node);
        object->transform().SetParent(&map->transform(), true);
        map->dictionaryMap[node] = object;
        return object;
    }
    // Serves the same raw word for every draw: 0 gives the low end of every range, ~0u the high end.
    static void DrawAlways(uint32_t word) {
        engine::Random::SetSource([word] { return word; });
    }

    engine::Engine engine;
    EventFramework::EventDispatcher* dispatcher = nullptr;
    tarrow::GameLevel* level = nullptr;
    tarrow::ObjectPools* pools = nullptr;
    MapLevel* map = nullptr;
    GameObject *play = nullptr, *over = nullptr, *startMap = nullptr, *warning = nullptr;
    std::vector<EventID> posts;
};

}  // namespace boardtest
