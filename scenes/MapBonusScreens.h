// The map's two sources of free coins on its screen canvas: the daily wheel's panel with its result, and
// the free-coins button.
#pragma once

#include "meta/GameMap.h"
#include "platform/scene/Transform.h"

namespace tarrow {

// The wheel's panel over the whole map, hidden until the map finds the wheel due.
void AddDailyWheel(engine::Transform& canvas, GameMap& map);
// The free-coins button below the coin counter.
void AddFreeCoinsButton(engine::Transform& canvas, GameMap& map);

}  // namespace tarrow
