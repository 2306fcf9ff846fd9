// The play view's pause menu: the pause button in the header and the menu that slides out from behind it
// with the music, sound and vibration switches and the way back to the map.
#pragma once

#include "level_play/GameLevel.h"
#include "platform/scene/Transform.h"

namespace tarrow {

// Builds the menu on `canvas`, behind the object named "Header", and the pause button on the header;
// wires them to `level`.
void AddPauseMenu(engine::Transform& canvas, GameLevel& level);

}  // namespace tarrow
