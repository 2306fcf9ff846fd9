// Every scene of the game, registered with the world by name.
#pragma once

#include "platform/loop/Engine.h"
#include "platform/scene/World.h"

namespace tarrow {

// The scene the program opens with.
inline constexpr const char* kStartScene = "SceneStart";

void RegisterScenes(engine::World& world);

// Registers the scenes, builds the start scene (the managers that outlive it) and goes straight on to the
// play view, as the program opens until a menu and a map stand between them.
void OpenPlayView(engine::Engine& engine);

}  // namespace tarrow
