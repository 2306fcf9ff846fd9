/*
 * Gives each ball that hits the item a random direction from a fixed list chosen by pool slot. One
 * index selects both the direction and the arrow to light, so the arrow objects must stand in the
 * same order as the list. A coroutine dims the arrow again afterwards, while leaving the board is
 * handled by the base class.
 */
#include "board/ItemRotate.h"

#include "core/ObjectPools.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace tarrow {
namespace {

// Paints arrow `index` of `arrows` in `color`, when there is such an arrow.
void PaintArrow(const std::vector<engine::Ref<engine::GameObject>>& arrows, int index, Color32 color) {
    if (index < 0 || index >= static_cast<int>(arrows.size()) || !arrows[index]) return;
    if (auto* renderer = arrows[index]->GetComponent<engine::SpriteRenderer>())
        renderer->color = color.ToColor();
}

}  // namespace

const std::vector<engine::Vector2>& ItemRotate::Directions(int indexRotate) {
    static const std::vector<engine::Vector2> fourWays = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    static const std::vector<engine::Vector2> upward = {{0, 1}, {1, 1}, {-1, 1}};
    static const std::vector<engine::Vector2> none;
    if (indexRotate == ObjectPools::SlotItemRotate0) return fourWays;
    if (indexRotate == ObjectPools::SlotItemRotate1) return upward;
    return none;
}

// isDrop and isCollider are not set here; a reused item relies on Item::OnDisable having reset
// them.
void ItemRotate::Init(int IndexItem, int IndexRotate, Node GridPosition) {
    indexRotate = IndexRotate;
    indexItem = IndexItem;
    gridPosition = GridPosition;
    // An arrow lit when the item last left the board would otherwise stay lit on its next use.
    for (int i = 0; i < static_cast<int>(arrObjectChild.size()); ++i)
        PaintArrow(arrObjectChild, i, colorDefault);
    ListenToEndTurn();
}

engine::Vector2 ItemRotate::ItemRotateCollider() {
    const std::vector<engine::Vector2>& directions = Directions(indexRotate);
    if (directions.empty()) return {};
    const int index = engine::Random::Range(0, static_cast<int>(directions.size()));
    PaintArrow(arrObjectChild, index, colorHit);
    // The coroutine does the waiting, so the ball gets its direction without delay.
    StartCoroutine(DimArrow(index));
    return directions[index];
}

engine::Routine ItemRotate::DimArrow(int index) {
    co_await engine::WaitForSeconds(0.1f);
    PaintArrow(arrObjectChild, index, colorDefault);
}

}  // namespace tarrow
