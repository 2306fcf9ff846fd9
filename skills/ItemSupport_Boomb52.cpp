// The bomb projectile's flight, its pass through moved tiles and its explosion.
#include "skills/ItemSupport_Boomb52.h"

#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameLayers.h"
#include "core/ObjectPools.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"
#include "skills/SkillItem.h"

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

constexpr float kSegmentTolerance = 0.1f;
constexpr float kProbeLength = 0.1f;
constexpr float kSqrt2 = 1.4142135f;
constexpr int kMostFloorRebounds = 2;

const std::string& kTagTile = GameLayers::kTile;
const std::string& kTagItem = GameLayers::kItem;
const std::string& kTagFloor = GameLayers::kPlatform;

const Tile* TileOf(const engine::GameObject& object) {
    return object.CompareTag(kTagTile) ? object.GetComponent<Tile>() : nullptr;
}

}  // namespace

void ItemSupport_Boomb52::Update() {
    if (!isMoving) return;
    if (engine::Vector2::Distance(transform().position(), vtStart) >= distanceMoving - kSegmentTolerance) {
        // No landing: the floor sends the projectile back like a wall.
        transform().SetPosition({vtEnd.x, vtEnd.y, 0});
        GetPath();
        return;
    }
    MapLevel* board = MapLevel::Instance();
    if (board && board->check_Exist_TileMoving) {
        ProbeMovingTile();
        if (!isMoving) return;
    }
    transform().Translate(engine::Vector3(direction.Normalized() * (speed * engine::Time::deltaTime())));
}

void ItemSupport_Boomb52::ProbeMovingTile() {
    Player* player = Player::Instance();
    if (!player) return;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(transform().position(), direction, kProbeLength, player->layerSideWall);
    if (!hit || hit.collider == hitTarget.collider) return;
    const Tile* tile = TileOf(hit.collider->gameObject());
    if (!tile || tile->indexTile != Tile::kMoving) return;
    // A sliding tile came into the way: it is the target now, where it stands.
    vtEnd = hit.point;
    hitTarget = hit;
    GetPath();
}

void ItemSupport_Boomb52::GetPath() {
    engine::Collider2D* collider = hitTarget.collider.get();
    if (!collider) {
        // The playfield is closed, so this should not happen.
        Withdraw();
        return;
    }
    const engine::GameObject& object = collider->gameObject();
    if (!object.activeInHierarchy()) {
        vtStart = vtEnd;
        NextSegment(0);
        return;
    }
    const Tile* tile = TileOf(object);
    MapLevel* board = MapLevel::Instance();
    const float size = board ? board->sizeColliderTile : 1.34f;
    if (tile && tile->indexTile == Tile::kTeleport &&
        engine::Vector2::Distance(object.transform().position(), hitTarget.point) > size / kSqrt2) {
        vtStart = vtEnd;
        NextSegment(1);
        return;
    }
    vtStart = vtEnd;
    if (tile || object.CompareTag(kTagItem)) {
        Explode();
        return;
    }
    // A throw that comes back down twice without meeting anything may repeat for ever (straight up an
    // empty column does): it is given back.
    if (object.CompareTag(kTagFloor) && ++floorRebounds >= kMostFloorRebounds) {
        Withdraw();
        return;
    }
    Bounce();
}

void ItemSupport_Boomb52::Withdraw() {
    isMoving = false;
    if (Player* player = Player::Instance()) player->HideSkillBoomb52();
    if (SkillItem* s = SkillItem::Instance()) s->HideAuraButtonSkill();
}

void ItemSupport_Boomb52::Explode() {
    isMoving = false;
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->GetPooledObject(ObjectPools::SlotEffBoomb52, {vtEnd.x, vtEnd.y, 0}, 0);
    EventDispatcherExtension::PostEvent(this, EventID::OnMovingMap_Up, &gameObject());
    if (SkillItem* s = SkillItem::Instance()) s->HideAura_SubtractNumber();
    DeactivateObject();
    // The board's move up gives the aim back (OnEndMovingMap); the next use makes a new projectile.
    if (Player* player = Player::Instance(); player && player->ojBoomb52.get() == &gameObject())
        player->ForgetBoomb52();
}

void ItemSupport_Boomb52::DeactivateObject() {
    gameObject().SetActive(false);
}

}  // namespace tarrow
