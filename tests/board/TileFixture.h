// A board for the tile and item tests: the bus with a log of every post, the data tables, pools of the real
// tile, item and ball templates, stand-in popups, and the board with its gun, with helpers that put tiles and
// items in cells.
#pragma once

#include "board/Item.h"
#include "board/ItemRotate.h"
#include "board/ItemStyle.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "board/Tile_Half.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "level_play/CanvasTextAdd.h"
#include "level_play/GameLevel.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/BoardTemplates.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/TileTemplates.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tiletest {

using engine::GameObject;
using engine::NewGameObject;
using EventFramework::EventID;
using tarrow::Item;
using tarrow::MapLevel;
using tarrow::Node;
using tarrow::ObjectPools;
using tarrow::Tile;

inline constexpr const char* kPopup = "TileTest/TextAdd";

// A floating text: its text is what the tests read.
inline GameObject* StandInPopup(engine::Transform* parent) {
    GameObject* popup = NewGameObject("TextAdd", parent);
    popup->AddComponent<engine::TextRenderer>();
    popup->AddComponent<tarrow::CanvasTextAdd>();
    return popup;
}

inline std::vector<tarrow::PoolSlot> Slots() {
    std::vector<tarrow::PoolSlot> slots(ObjectPools::SlotCount);
    slots[ObjectPools::SlotTile] = {tarrow::kTemplateTile, 4};
    slots[ObjectPools::SlotItem] = {tarrow::kTemplateItem, 2};
    slots[ObjectPools::SlotWeapon] = {tarrow::PlayerTemplates::kWeapon, 0};
    slots[ObjectPools::SlotTextAdd] = {kPopup, 0};
    slots[ObjectPools::SlotTextAddGrow] = {kPopup, 0};
    slots[ObjectPools::SlotItemRotate0] = {tarrow::kTemplateItemRotate[0], 1};
    slots[ObjectPools::SlotItemRotate1] = {tarrow::kTemplateItemRotate[1], 1};
    for (int i = 0; i < 4; ++i) slots[ObjectPools::SlotTileHalf0 + i] = {tarrow::kTemplateTileHalf[i], 0};
    slots[ObjectPools::SlotEffBreakGem] = {tarrow::kTemplateEffBreakGem, 0};
    return slots;
}

class TileFixture : public GameTest {
protected:
    void SetUp() override {
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        tarrow::RegisterTileTemplates();
        tarrow::RegisterBoardTemplates();
        tarrow::PlayerTemplates::Register();  // the board makes its gun, which split items hand balls to
        engine::Resources::RegisterTemplate(kPopup, StandInPopup);
        engine::Random::Seed(11);
        tarrow::GameLevel::gameState = tarrow::GameState::GameStart;  // the board only moves in play
        auto* bus = NewGameObject("EventDispatcher")->AddComponent<EventFramework::EventDispatcher>();
        bus->postObserver = [this](EventID id, const EventFramework::EventParam&) { events.push_back(id); };
        NewGameObject("LevelController")->AddComponent<tarrow::LevelController>();
        pools = NewGameObject("ObjectPools")->AddComponent<ObjectPools>(Slots());
        map = NewGameObject("MapLevel")->AddComponent<MapLevel>();
        map->indexRowMap = 6;  // rows 1 to 5 are the five below the entry row
    }

    // A tile of `kind` made from base `base`, standing at rest in `cell`.
    Tile* PlaceTile(int kind, int base, Node cell) {
        GameObject* object = pools->GetPooledObject(ObjectPools::SlotTile, map->PositionNode(cell), 0);
        const tarrow::ParamTile& param = tarrow::LevelController::Instance()->dataTile.listParamTile[kind];
        auto* tile = object->GetComponent<Tile>();
        tile->Init(param, base, kind, cell, &map->transform());
        map->dictionaryMap[cell] = object;
        return tile;
    }

    // An item of `kind` standing in `cell`.
    Item* PlaceItem(int kind, Node cell) {
        GameObject* object = pools->GetPooledObject(ObjectPools::SlotItem, map->PositionNode(cell), 0);
        object->transform().SetParent(&map->transform(), true);
        auto* item = object->GetComponent<Item>();
        item->Init(kind, tarrow::ItemSprites()[kind], cell);
        map->dictionaryMap[cell] = object;
        return item;
    }

    // The object registered in `cell`, or null.
    GameObject* At(Node cell) const {
        auto found = map->dictionaryMap.find(cell);
        return found == map->dictionaryMap.end() ? nullptr : found->second.get();
    }

    int Count(EventID id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }

    // Only the posts of the game events the tests look at, in order.
    std::vector<EventID> Posts(std::initializer_list<EventID> kept) const {
        std::vector<EventID> out;
        for (EventID id : events)
            if (std::find(kept.begin(), kept.end(), id) != kept.end()) out.push_back(id);
        return out;
    }

    // The texts of the floating texts now showing.
    std::vector<std::string> Popups() const {
        std::vector<std::string> texts;
        for (int slot : {ObjectPools::SlotTextAdd, ObjectPools::SlotTextAddGrow})
            for (const auto& popup : pools->listPool[slot])
                if (popup && popup->activeInHierarchy())
                    texts.push_back(popup->GetComponent<engine::TextRenderer>()->text);
        return texts;
    }

    void EndTurn() { EventFramework::EventDispatcher::Instance()->PostEvent(EventID::OnEndTurn); }

    engine::Engine engine;
    ObjectPools* pools = nullptr;
    MapLevel* map = nullptr;
    std::vector<EventID> events;
};

}  // namespace tiletest
