// The gift boxes' pictures, painted in code, and their four animations: resting, wiggle, opening, opened.
#pragma once

#include "platform/animation/SkeletonData.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace tarrow::GiftArt {

// The box's parts under its object, as the animations and skins name them.
inline constexpr const char* kBox = "Box";
inline constexpr const char* kBody = "Box/Body";
inline constexpr const char* kLid = "Box/Lid";
inline constexpr const char* kGlow = "Glow";
// The animations, in the order GiftBox keeps them.
inline constexpr const char* kAnimations[4] = {"Rest", "Wiggle", "Open", "Opened"};
// The skin of the box of gun/ball set `set` (1 Fire, 2 Ice), and the sprite each attachment shows.
std::string SkinOf(int set);
std::shared_ptr<engine::Sprite> Attachment(const std::string& name);

std::shared_ptr<engine::Sprite> Glow();
// The animations and the two skins.
std::shared_ptr<const engine::SkeletonData> Skeleton();

}  // namespace tarrow::GiftArt
