// Every scene of the game, registered with the world by name.
#pragma once

#include "platform/scene/World.h"

namespace tarrow {

// The scene the program opens with.
inline constexpr const char* kStartScene = "SceneStart";

void RegisterScenes(engine::World& world);

}  // namespace tarrow
