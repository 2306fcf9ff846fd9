/*
 * Runs a board item from its placing to its return to the pool. Init sets it up, and a ball
 * contact either uses it up at once or only marks it used through isDrop. Marked items wait for
 * the end-of-turn event, whose handler EndTurn removes them. Every way off the board goes through
 * LeaveBoard, which clears the cell in the map's table before the object is switched off.
 */
#include "board/Item.h"

#include "board/ItemStyle.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/ObjectPools.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

}  // namespace

void Item::Awake() {
    theSpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void Item::Init(int IndexItem, std::shared_ptr<engine::Sprite> SpriteItem, Node GridPosition) {
    indexItem = IndexItem;
    if (theSpriteRenderer) theSpriteRenderer->sprite = std::move(SpriteItem);
    gridPosition = GridPosition;
    isDrop = false;
    isCollider = true;
    // The extra-ball and split items leave at their first ball; the others wait for the end of the turn.
    if (indexItem != Item_Weapon && indexItem != Item_add1Weapon) ListenToEndTurn();
}

void Item::ListenToEndTurn() {
    // A second call while registered changes nothing; OnDisable removes the listener, so the next
    // Init can register again.
    if (listeners_.registered()) return;
    AcOnEndTurn = EventFramework::EventCallback(this, &Item::EndTurn);
    listeners_.Register();
}

void Item::OnDisable() {
    listeners_.Remove();
    isDrop = false;
    isCollider = true;
}

void Item::ItemCollider() {
    // An item already back in the pool (taken by an earlier ball this frame) has nothing left to give.
    if (!isCollider || !gameObject().activeInHierarchy()) return;
    // Both flags change before anything else happens, so a further contact stops at the check
    // above and the item pays only once.
    isDrop = true;
    isCollider = false;
    if (AudioManager* sound = AudioManager::Instance()) sound->Play("Item");
    if (indexItem != Item_Weapon) return;
    EventDispatcherExtension::PostEvent(this, EventID::OnAddNumberEndTurn);
    Tile::ShowTextAddNumber(transform().position(), "+1 Weapon");
    LeaveBoard();
}

void Item::ItemAddWeaponCollider() {
    ObjectPools* pools = ObjectPools::Instance();
    engine::GameObject* ball =
        pools ? pools->GetPooledObject(ObjectPools::SlotWeapon, transform().position(), 0) : nullptr;
    if (Weapon* weapon = ball ? ball->GetComponent<Weapon>() : nullptr) {
        weapon->Init();
        EventDispatcherExtension::PostEvent(this, EventID::OnAddWeapon);
        if (Player* player = Player::Instance()) player->listWeapon.push_back(weapon);
        weapon->InitMoving({1, 1});
        weapon->isMoving = true;
    }
    // The item leaves even when no pool or no ball was available.
    LeaveBoard();
}

engine::Vector2 Item::ItemRotateCollider() {
    return {};
}

void Item::EndTurn() {
    if (isDrop) LeaveBoard();
}

void Item::ResetItem() {
    isDrop = false;
    isCollider = true;
}

void Item::LeaveBoard() {
    // The key must be the cell given to Init, or the table would keep an entry for an item that
    // has left.
    if (MapLevel* map = MapLevel::Instance()) map->dictionaryMap.erase(gridPosition);
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace tarrow
