// A board item: balls pass through it, and it changes the ball or the turn; it leaves when used.
#pragma once

#include "board/Node.h"
#include "core/EventCallback.h"
#include "core/ListenerTable.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace tarrow {

class Item : public engine::Component {
public:
    int32_t indexItem = -5;                                 // ItemStyle kind; set by Init
    bool isDrop = false;                                    // a ball has reached it during this turn
    bool isCollider = true;                                 // no ball has reached it yet
    engine::Ref<engine::SpriteRenderer> theSpriteRenderer;  // its own picture
    Node gridPosition;                                      // its cell in the board table
    EventFramework::EventCallback AcOnEndTurn;

    // Sets the kind, picture and cell, unused; every kind but the two that leave at once listens to
    // the end of the turn.
    void Init(int IndexItem, std::shared_ptr<engine::Sprite> SpriteItem, Node GridPosition);
    // After every ball contact: the first marks it used; the extra-ball kind then pays its ball
    // (OnAddNumberEndTurn, the "+1 Weapon" popup) and leaves the board.
    void ItemCollider();
    // The split kind: a second ball starts from the item along (1, 1), and the item leaves the board.
    void ItemAddWeaponCollider();
    // The direction a ball takes here: zero for every item but the rotate item.
    virtual engine::Vector2 ItemRotateCollider();
    // At the end of the turn a used item leaves the board; an unused one stays.
    void EndTurn();
    // Marks it unused.
    void ResetItem();

protected:
    // Takes its own sprite renderer.
    void Awake() override;
    // Leaves the end-of-turn event and marks it unused, ready for its next Init.
    void OnDisable() override;
    // Builds and registers the end-of-turn listener.
    void ListenToEndTurn();
    // Removes its key from the board table and returns it to the pool.
    void LeaveBoard();

private:
    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnEndTurn, &AcOnEndTurn}};
};

}  // namespace tarrow
