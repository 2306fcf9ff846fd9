// The kinds of board item, stored on an item as the plain integer `indexItem`.
#pragma once

#include <cstdint>

namespace tarrow {

enum ItemStyle : int32_t {
    Item_Weapon = 0,      // one more ball at the end of the turn; leaves at once
    Item_Set = 1,         // powers the ball up
    Item_Rotate = 2,      // sends the ball along one of its arrows
    Item_Lasers = 3,      // a beam across the row, or down the column when turned
    Item_BlackHole = 4,   // the ball leaves through another black hole
    Item_add1Weapon = 5,  // splits the ball in two; leaves at once
    Item_Weight = 6,
    Item_MachineGun = 7,
};

}  // namespace tarrow
