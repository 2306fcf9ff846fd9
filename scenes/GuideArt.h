// The tutorial guides' pictures, drawn in code: little scenes of the board showing what a skill or a
// special block does, and the finger of the touch-to-start picture.
#pragma once

#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarrow::GuideArt {

// Size in pixels of every guide picture.
inline constexpr int kWidth = 600, kHeight = 360;

// The names the data tables give the pictures ("GuideSkill0", "GuideTile7", ...).
std::vector<std::string> Names();
// The picture called `name`, drawn anew; null for a name not among Names().
std::shared_ptr<engine::Sprite> Picture(const std::string& name);
// A hand pointing down with its index finger.
std::shared_ptr<engine::Sprite> Finger();

}  // namespace tarrow::GuideArt
