// The gift boxes on the map, the gift panel an opened box lands on, and the rate prompt with its three
// pages.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Transform.h"

namespace tarrow {

class GameLevel;
class GameMap;

// The box of gun/ball set `set` at `position` on the map, hidden, known to `map`.
void AddGiftBox(engine::Transform& map, GameMap& gameMap, int set, engine::Vector2 position);
// The map's boxes land on the level's gift panel and name their set in its caption.
void WireGiftBoxes(GameMap& map, const GameLevel& level);
// The gift panel and the rate prompt on `canvas`, hidden, handed to `level`.
void AddGiftAndRatePanels(engine::Transform& canvas, GameLevel& level);

}  // namespace tarrow
