// The play view's measures in world units: where the walls, the floor, the board's rows and the gun stand.
#pragma once

namespace tarrow {

// The game-over line, the upper limit of spawned tiles, the inner faces of the walls and floor, and the gun.
struct PlayField {
    static constexpr float kLeft = -4.72f, kRight = 4.72f, kTop = 5.42f;
    static constexpr float kFloor = -6.2f;     // just under the gun, so a landed ball rests beside it
    static constexpr float kBottom = -5.34f;   // the lower edge of the lowest row a tile may reach
    static constexpr float kOverGame = -4.6f;  // a row reaching y -4.66 has crossed it
    static constexpr float kStartMap = 4.05f;  // spawned tiles stay below the entry row
    static constexpr float kGunY = -6.088f;    // the gun's height; it moves only sideways
};

}  // namespace tarrow
