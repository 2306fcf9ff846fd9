// One gun/ball set: its name, the skills it brings to a level and its balls.
#pragma once

#include "core/Weapon_Play.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {

struct ParamPlay {
    int32_t index = 0;                           // the set's number, for authors
    std::string name;                            // display name in the shop
    std::shared_ptr<engine::Sprite> sprite;      // authored picture
    std::shared_ptr<engine::Sprite> spriteHide;  // authored picture
    std::vector<int32_t> arrIndexItemSupport;    // skill indices the skill bar is built from
    std::vector<Weapon_Play> arrParamWeapon;     // the balls, indexed by LevelController::indexWeapon
};

}  // namespace tarrow
