// The level map's pictures, painted in code: the long background with its road, the open and the locked
// button, the small star, the marker, the settings button, the daily wheel and the free-coins button.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <vector>

namespace tarrow::MapArt {

// The background of a map `size` canvas units large, with a road through `stops` (canvas units from the
// map's centre).
std::shared_ptr<engine::Sprite> Background(engine::Vector2 size, const std::vector<engine::Vector2>& stops);
std::shared_ptr<engine::Sprite> ButtonOpen();
std::shared_ptr<engine::Sprite> ButtonLocked();
std::shared_ptr<engine::Sprite> StarSmall();
std::shared_ptr<engine::Sprite> Marker();
std::shared_ptr<engine::Sprite> Gear();

// The daily wheel, `size` pixels across: a wedge for each of `colours`, the first centred straight up and
// the next ones going round clockwise, so that a wheel turned counter-clockwise by a wedge's centre angle
// shows that wedge under a pointer at the top.
std::shared_ptr<engine::Sprite> Wheel(int size, const std::vector<engine::Color>& colours);
// The pointer over the wheel's top, pointing down.
std::shared_ptr<engine::Sprite> WheelPointer();
// The free-coins button: a screen with a play mark and a coin.
std::shared_ptr<engine::Sprite> VideoCoins();

}  // namespace tarrow::MapArt
