// The rotate item: each ball that reaches it leaves along one of its arrows, drawn at random.
#pragma once

#include "board/Item.h"
#include "core/Color32.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace tarrow {

class ItemRotate : public Item {
public:
    int32_t indexRotate = 0;                  // its pool slot, 5 (four ways) or 6 (three upward)
    Color32 colorDefault{255, 255, 255, 80};  // arrows at rest
    Color32 colorHit{255, 255, 255, 255};     // the arrow just drawn
    std::vector<engine::Ref<engine::GameObject>> arrObjectChild;  // one arrow per direction, in order

    // Sets the kind (2), which of the two it is and its cell, and listens to the end of the turn.
    void Init(int IndexItem, int IndexRotate, Node GridPosition);
    // Draws one of its directions, lights that arrow for 0.1 seconds and returns the direction.
    engine::Vector2 ItemRotateCollider() override;
    // The directions of the rotate item of slot `indexRotate`, in arrow order; empty for another slot.
    static const std::vector<engine::Vector2>& Directions(int indexRotate);

protected:
    // It has no picture of its own to take.
    void Awake() override {}

private:
    engine::Routine DimArrow(int index);
};

}  // namespace tarrow
