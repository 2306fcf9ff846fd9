// One ball of a gun/ball set.
#pragma once

#include "platform/render/Sprite.h"

#include <cstdint>
#include <memory>

namespace tarrow {

struct Weapon_Play {
    std::shared_ptr<engine::Sprite> spriteWeapon;  // the ball's picture
    int32_t coinWeapon = 0;                        // price in the shop
    int32_t damageWeapon = 0;                      // damage of one hit
    int32_t percentWeapon = 0;                     // chance in percent that a hit deals one point more
};

}  // namespace tarrow
