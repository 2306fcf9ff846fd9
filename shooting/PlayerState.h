// What the gun is doing: taking aim, firing, waiting for the board, or aiming a skill.
#pragma once

#include <cstdint>

namespace tarrow {

enum class PlayerState : int32_t {
    Standard = 0,     // aiming input and preview
    Shooter = 1,      // the volley is out; the gun glides to the first landing
    Idle = 2,         // nothing: the board moves, or the level has not begun
    ItemSupport = 3,  // a targeted skill waits for its point
};

}  // namespace tarrow
