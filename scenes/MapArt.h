// The level map's pictures, painted in code: the long background with its road, the open and the locked
// button, the small star, the marker and the settings button.
#pragma once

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

}  // namespace tarrow::MapArt
