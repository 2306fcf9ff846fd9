// A ball's flight segment by segment, what it does at each segment end, and the laser and black hole.
#include "shooting/Weapon.h"

#include "board/Item.h"
#include "board/ItemStyle.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameLayers.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "shooting/LightningBolt.h"
#include "shooting/Player.h"

#include <array>
#include <cmath>
#include <string>

namespace tarrow {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

namespace {

constexpr float kSpin = 600;  // degrees per second, only to look alive
constexpr float kSegmentTolerance = 0.1f;
constexpr float kProbeLength = 0.05f;
constexpr float kFlatY = 0.005f;
constexpr float kFlatSlope = -0.03492077f;  // tan(2 degrees), clockwise
constexpr int kPowerDamage = 1000;
constexpr float kSqrt2 = 1.4142135f;
constexpr engine::Vector3 kLostPark{0, -7.4f, 0};
constexpr std::size_t kMostBoltsShown = 24;  // laser bolts on screen at once
// Longer than any real flight: a ball 2 degrees off flat crosses the whole board in about 21 s.
constexpr float kLongestFlight = 30;
constexpr std::array<float, 5> kBlackHoleExitY{1, 2, 1.5f, 2.5f, -1};

const std::string& kTagTile = GameLayers::kTile;
const std::string& kTagItem = GameLayers::kItem;
const std::string& kTagPlatform = GameLayers::kPlatform;
const std::string& kTagSideWall1 = GameLayers::kSideWall1;
const std::string& kTagSideWall2 = GameLayers::kSideWall2;

engine::LayerMask CollisionMask() {
    Player* player = Player::Instance();
    return player ? player->layerSideWall : engine::LayerMask();
}

// Moving and teleporting tiles may have left the spot a segment was cast at.
bool MovesBetweenCasts(const Tile& tile) {
    return tile.indexTile == Tile::kMoving || tile.indexTile == Tile::kTeleport;
}

}  // namespace

engine::Vector2 Weapon::Reflection(engine::Vector2 d, engine::Vector2 n) {
    const float a = std::atan2(n.y, n.x);
    const float b = std::atan2(d.y, d.x);
    const float t = a + (a - b);
    return {-std::cos(t), -std::sin(t)};
}

engine::Vector2 Weapon::Rebound(engine::Vector2 d, const engine::RaycastHit2D& hit) {
    const engine::Vector2 out = Reflection(d, hit.normal);
    const engine::GameObject* wall = hit.collider ? &hit.collider->gameObject() : nullptr;
    // A ball leaving a side wall almost flat would take ages to come down: tilt it 2 degrees.
    if (wall && std::fabs(out.y) <= kFlatY &&
        (wall->CompareTag(kTagSideWall1) || wall->CompareTag(kTagSideWall2)))
        return {out.x, out.x * kFlatSlope};
    return out;
}

void Weapon::Awake() {
    audio = GetComponent<engine::AudioSource>();
    theSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (theSpriteRenderer) materialDefault = theSpriteRenderer->material;
}

void Weapon::OnDisable() {
    ResetWeapon();
}

void Weapon::Init() {
    damage = Player::damageWeapon;
    percent = Player::percentWeapon;
    SetSprite(Player::spriteWeapon);
}

void Weapon::SetSprite(std::shared_ptr<engine::Sprite> spriteSelect) {
    if (theSpriteRenderer && spriteSelect) theSpriteRenderer->sprite = std::move(spriteSelect);
}

void Weapon::ResetWeapon() {
    // Back to what the chosen ball does on every volley, the flight's power-ups and bonus gone.
    damage = Player::damageWeapon;
    // The handle looked up once: every landing comes here.
    if (engine::SpriteRenderer* sprite = theSpriteRenderer.get()) {
        sprite->material = materialDefault;
        sprite->sortingOrder = 2;
    }
    isPower = false;
    isMoving = false;
    percent = Player::percentWeapon;
    flightTime = 0;
}

void Weapon::Update() {
    if (!isMoving) return;
    const float dt = engine::Time::deltaTime();
    flightTime += dt;
    if (flightTime > kLongestFlight) {
        const engine::Vector3 at = transform().position();
        const std::string on = hitTarget.collider ? hitTarget.collider->gameObject().tag : "nothing";
        engine::Log::Error("A ball flew " + std::to_string(static_cast<int>(flightTime)) + " s without landing, at (" +
                           std::to_string(at.x) + ", " + std::to_string(at.y) + ") on a segment " +
                           std::to_string(distanceMoving) + " long to " + on + "; it is landed.");
        Lose();
        return;
    }
    transform().Rotate(kSpin * dt);
    if (EndOfSegment()) return;
    MapLevel* board = MapLevel::Instance();
    if (board && board->check_Exist_TileMoving) ProbeMovingTile();
    transform().Translate(engine::Vector3(direction.Normalized() * (speed * dt)));
}

bool Weapon::EndOfSegment() {
    if (engine::Vector2::Distance(transform().position(), vtStart) < distanceMoving - kSegmentTolerance)
        return false;
    transform().SetPosition({vtEnd.x, vtEnd.y, 0});
    if (hitTarget.collider && hitTarget.collider->CompareTag(kTagPlatform))
        Land(vtEnd.x);
    else
        GetPath();
    return true;
}

void Weapon::Land(float x) {
    isMoving = false;
    EventDispatcherExtension::PostEvent(this, EventID::OnCollisionPlatform, x);
    ResetWeapon();
}

void Weapon::Lose() {
    transform().SetPosition(kLostPark);
    Land(0);
}

void Weapon::ProbeMovingTile() {
    static const engine::LayerMask tiles = GameLayers::Mask({kTagTile});
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(transform().position(), direction, kProbeLength, tiles);
    if (!hit) return;
    engine::GameObject& object = hit.collider->gameObject();
    const Tile* tile = object.GetComponent<Tile>();
    if (!tile || tile->indexTile != Tile::kMoving || objectMovingTarget.get() == &object) return;
    hitTarget = hit;
    vtStart = hit.point;
    objectMovingTarget = &object;
    direction = Reflection(direction, hit.normal);
    NextSegment(1);
}

int Weapon::TileDamage() const {
    const bool bonus = engine::Random::Range(0, 100) < percent;
    if (isPower) return kPowerDamage;
    return damage + (bonus ? 1 : 0);
}

void Weapon::GetPath() {
    engine::Collider2D* collider = hitTarget.collider.get();
    if (!collider) {
        Lose();
        return;
    }
    engine::GameObject& object = collider->gameObject();
    if (!object.activeInHierarchy()) {
        // Broken or used by another ball since this segment was cast: fly on through the gap.
        vtStart = vtEnd;
        NextSegment(0);
        return;
    }
    Tile* tile = object.CompareTag(kTagTile) ? object.GetComponent<Tile>() : nullptr;
    if (tile && MovesBetweenCasts(*tile)) {
        MapLevel* board = MapLevel::Instance();
        const float size = board ? board->sizeColliderTile : 1.34f;
        if (engine::Vector2::Distance(object.transform().position(), hitTarget.point) > size / kSqrt2) {
            vtStart = vtEnd;
            NextSegment(1);
            return;
        }
    }
    vtStart = vtEnd;
    if (tile) tile->HitTile(TileDamage(), audio.get());
    if (object.CompareTag(kTagItem)) {
        if (Item* item = object.GetComponent<Item>()) ColliderItem(*item, direction);
    } else if (!(isPower && tile)) {
        Bounce();
        return;
    }
    NextSegment(0);
}

void Weapon::InitMoving(engine::Vector2 Direction) {
    direction = Direction;
    vtStart = transform().position();
    // A cast that finds nothing ends the segment where it starts, on nothing: the ball is lost there.
    hitTarget = engine::Physics2D::Raycast(vtStart, direction, CollisionMask());
    vtEnd = hitTarget ? hitTarget.point : vtStart;
    distanceMoving = engine::Vector2::Distance(vtStart, vtEnd);
}

void Weapon::ColliderItem(Item& item, engine::Vector2& Direction) {
    switch (item.indexItem) {
        case Item_Set:
            ItemSetCollider(item.transform().position());
            break;
        case Item_Rotate:
            Direction = item.ItemRotateCollider();
            break;
        case Item_Lasers:
            ItemLaze(item);
            break;
        case Item_BlackHole:
            ItemBlackHoleCollider(item.gridPosition);
            break;
        case Item_add1Weapon:
            Direction = {-1, 1};
            item.ItemAddWeaponCollider();
            break;
        default:
            break;
    }
    item.ItemCollider();
}

void Weapon::ItemSetCollider(engine::Vector3 point) {
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->GetPooledObject(ObjectPools::SlotEffPower, point, 0);
    damage += 1;
    if (theSpriteRenderer) theSpriteRenderer->material = materialPower;
}

void Weapon::ItemLaze(Item& itemLaze) {
    const engine::Vector3 at = itemLaze.transform().position();
    ObjectPools* pools = ObjectPools::Instance();
    // A stream of balls through a row of laser items fires many beams within a bolt's fifth of a second;
    // past a screenful the beams still hit, but no more bolts are drawn, so the pool stops growing.
    const bool shown = pools && pools->TakenCount(ObjectPools::SlotLaser) < kMostBoltsShown;
    engine::GameObject* bolt = shown ? pools->GetPooledObject(ObjectPools::SlotLaser, at, 0) : nullptr;
    // A turned item fires down its column, an unturned one across its row.
    const bool turned = std::fmod(itemLaze.transform().angle(), 360.f) != 0;
    const engine::Vector3 from =
        turned ? engine::Vector3{at.x, PlayField::kTop, 0} : engine::Vector3{PlayField::kLeft, at.y, 0};
    const engine::Vector3 to =
        turned ? engine::Vector3{at.x, PlayField::kBottom, 0} : engine::Vector3{PlayField::kRight, at.y, 0};
    const engine::Vector2 along = turned ? engine::Vector2{0, -1} : engine::Vector2{1, 0};
    // Collected before the first hit, so a tile broken on the way still takes its turn in the list.
    const std::vector<engine::RaycastHit2D> hits =
        engine::Physics2D::RaycastAll(from, along, CollisionMask());
    for (const engine::RaycastHit2D& hit : hits) {
        if (!hit.collider || !hit.collider->CompareTag(kTagTile)) continue;
        if (Tile* tile = hit.collider->GetComponent<Tile>()) tile->HitTile(1, audio.get());
    }
    if (LightningBolt* lightning = bolt ? bolt->GetComponent<LightningBolt>() : nullptr)
        lightning->InitPosition(from, to);
}

void Weapon::ItemBlackHoleCollider(Node node) {
    MapLevel* board = MapLevel::Instance();
    Item* exit = board ? board->GetPosition_BlackHole(node) : nullptr;
    if (!exit) return;
    transform().SetPosition(exit->transform().position());
    engine::GameObject& exitObject = exit->gameObject();
    const int layer = exitObject.layer();
    exitObject.SetLayer(engine::LayerMask::IgnoreRaycast);
    vtStart = transform().position();
    const float x = engine::Random::Range(-1.f, 1.1f);
    const float y = kBlackHoleExitY[engine::Random::Range(0, static_cast<int>(kBlackHoleExitY.size()))];
    direction = {x, y};
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(vtStart, direction, CollisionMask());
    if (hit) {
        vtEnd = hit.point;
        hitTarget = hit;
        distanceMoving = engine::Vector2::Distance(vtStart, vtEnd);
    }
    exitObject.SetLayer(layer);
}

}  // namespace tarrow
