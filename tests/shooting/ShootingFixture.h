// A small playfield for the shooting tests: walls, floor and a camera where the play scene has them, the
// bus with a log of what was posted and when, the pools of balls and beams, and the gun from its template.
#pragma once

#include "board/Item.h"
#include "board/ItemStyle.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/EventDispatcher.h"
#include "core/GameLayers.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "level_play/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/TileTemplates.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace shootingtest {

using engine::GameObject;
using engine::NewGameObject;
using engine::Vector2;
using engine::Vector3;
using EventFramework::EventID;
using tarrow::Player;
using tarrow::PlayerState;
using tarrow::Weapon;

inline constexpr float kLeft = tarrow::PlayField::kLeft, kRight = tarrow::PlayField::kRight,
                       kTop = tarrow::PlayField::kTop, kFloor = tarrow::PlayField::kFloor;
inline constexpr float kStep = 1.f / 60.f;  // the headless frame

struct Posted {
    EventID id;
    float time;
    float payload;  // the float payload, 0 without one
};

inline std::vector<tarrow::PoolSlot> Slots() {
    using P = tarrow::ObjectPools;
    // Effects and popups are other folders' business: a bare object stands in for each.
    engine::Resources::RegisterTemplate(
        "ShootingTest/Effect", [](engine::Transform* parent) { return NewGameObject("Effect", parent); });
    std::vector<tarrow::PoolSlot> slots(P::SlotCount, {"ShootingTest/Effect", 0});
    slots[P::SlotWeapon] = {tarrow::PlayerTemplates::kWeapon, 0};
    slots[P::SlotLaser] = {tarrow::PlayerTemplates::kLaser, 0};
    return slots;
}

class ShootingTest : public GameTest {
protected:
    void SetUp() override {
        engine::Random::Seed(5);
        engine::Screen::SetWindowSize(540, 960);
        tarrow::PlayerTemplates::Register();
        bus = NewGameObject("EventDispatcher")->AddComponent<EventFramework::EventDispatcher>();
        bus->postObserver = [this](EventID id, const EventFramework::EventParam& p) {
            posts.push_back({id, engine::Time::time(), p.IsFloat() ? p.AsFloat() : 0.f});
        };
        pools = NewGameObject("ObjectPools")->AddComponent<tarrow::ObjectPools>(Slots());
        GameObject* eye = NewGameObject("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;

        // The play scene's frame: side walls, the top and the floor, outside the playfield's edges.
        Box("SideWall1", {kLeft - 0.5f, 0}, {1, 20});
        Box("SideWall2", {kRight + 0.5f, 0}, {1, 20});
        Box("SideWall3", {0, kTop + 0.5f}, {12, 1});
        Box("Platform", {0, kFloor - 0.5f}, {12, 1});
        tarrow::GameLevel::gameState = tarrow::GameState::GamePlay;
    }

    // The seed is not the game's state, but a failed test must not hand on its draws either.
    void TearDown() override { engine::Random::Seed(5); }

    // The gun on its own, as the play scene places it.
    void MakePlayer() {
        player = engine::Resources::Instantiate("Prefabs/Player1")->GetComponent<Player>();
        player->Init();
        engine.RunFrames(1);  // its first frame registers its listeners
    }

    // The board first, which makes the gun from its template, as the play scene does.
    void MakeBoardAndPlayer() {
        engine::World::Current().BeginConstruction();
        board = NewGameObject("MapLevel")->AddComponent<tarrow::MapLevel>();
        engine::World::Current().EndConstruction();
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
        engine.RunFrames(1);
    }

    // A static box tagged and layered `name`.
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size) {
        GameObject* box = NewGameObject(name);
        box->tag = name;
        box->SetLayer(tarrow::GameLayers::Number(name));
        box->transform().SetPosition({at.x, at.y, 0});
        box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return box;
    }

    // A tile built by the game's own template, as the board places one.
    tarrow::Tile* MakeTile(Vector2 at, int number, int kind = 0) {
        tarrow::RegisterTileTemplates();
        GameObject* object = engine::Resources::Instantiate(tarrow::kTemplateTile).get();
        object->transform().SetPosition({at.x, at.y, 0});
        auto* tile = object->GetComponent<tarrow::Tile>();
        tile->number = tile->numberDefault = number;
        tile->indexTile = kind;
        return tile;
    }

    tarrow::Item* MakeItem(Vector2 at, int kind, float angle = 0) {
        GameObject* object = NewGameObject("Item");
        object->tag = "Item";
        object->SetLayer(tarrow::GameLayers::Number(tarrow::GameLayers::kItem));
        object->transform().SetPosition({at.x, at.y, 0});
        object->transform().SetAngle(angle);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
        object->AddComponent<engine::SpriteRenderer>();
        auto* item = object->AddComponent<tarrow::Item>();
        item->indexItem = kind;
        return item;
    }

    // `count` balls at the gun, taken and set up as a level start does.
    void GiveBalls(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* ball =
                pools->GetPooledObject(tarrow::ObjectPools::SlotWeapon, player->GunPosition(), 0);
            auto* weapon = ball->GetComponent<Weapon>();
            weapon->Init();
            player->listWeapon.push_back(weapon);
        }
    }

    // A ball resting at `at`, about to fly along `direction` on a segment cast as the gun casts it.
    Weapon* Launch(Vector2 at, Vector2 direction) {
        GameObject* ball = pools->GetPooledObject(tarrow::ObjectPools::SlotWeapon, {at.x, at.y, 0}, 0);
        auto* weapon = ball->GetComponent<Weapon>();
        weapon->vtStart = at;
        weapon->direction = direction;
        const tarrow::ParamMovingWeapon next = player->paramMovingTarget(at, direction, {}, 0);
        weapon->vtEnd = next.vtTarget;
        weapon->hitTarget = next.hitTarget;
        weapon->distanceMoving = Vector2::Distance(at, next.vtTarget);
        weapon->isMoving = true;
        return weapon;
    }

    // Puts the ball at the end of its segment and resolves the hit there, as its flight does.
    static void ArriveAndResolve(Weapon& ball) {
        ball.transform().SetPosition({ball.vtEnd.x, ball.vtEnd.y, 0});
        ball.GetPath();
    }
    // The screen point of a world point, as a finger would touch it.
    static Vector2 Screen(Vector2 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The world point `length` from the gun at `degrees` from straight up, positive to the left.
    Vector2 AimPoint(float degrees, float length = 5) const {
        const float r = degrees * engine::Mathf::Deg2Rad;
        const Vector2 gun = player->GunPosition();
        return {gun.x - static_cast<float>(std::sin(r) * length),
                gun.y + static_cast<float>(std::cos(r) * length)};
    }
    // Presses at the aim point and lifts the finger over the next frames, as a player shoots.
    void Shoot(float degrees) {
        engine::Input::InjectTouchDown(0, Screen(AimPoint(degrees)));
        engine.RunFrames(2);
        engine::Input::InjectTouchUp(0, Screen(AimPoint(degrees)));
        engine.RunFrames(1);
    }

    bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i) engine.RunFrames(1);
        return done();
    }
    std::vector<Posted> Of(EventID id) const {
        std::vector<Posted> out;
        std::copy_if(posts.begin(), posts.end(), std::back_inserter(out),
                     [id](const Posted& p) { return p.id == id; });
        return out;
    }
    int Count(EventID id) const { return static_cast<int>(Of(id).size()); }
    // A control over the whole screen.
    void CoverWithAControl() {
        GameObject* canvas = NewGameObject<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        NewGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* panel = NewGameObject<engine::RectTransform>("Panel", &canvas->transform());
        auto* rect = engine::RectTransform::Of(*panel);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        panel->AddComponent<engine::Image>();
        cover = canvas;
    }

    engine::Engine engine;
    EventFramework::EventDispatcher* bus = nullptr;
    tarrow::ObjectPools* pools = nullptr;
    tarrow::MapLevel* board = nullptr;
    Player* player = nullptr;
    GameObject* cover = nullptr;  // the control CoverWithAControl put up
    std::vector<Posted> posts;
};

}  // namespace shootingtest
