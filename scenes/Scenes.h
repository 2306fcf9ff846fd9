// Every scene of the game, registered with the world by name.
#pragma once

#include "platform/loop/Engine.h"
#include "platform/scene/World.h"

#include <string>

namespace tarrow {

// The phone's shape the game area keeps in any window: width over height.
inline constexpr float kGameAspect = 9.f / 16;
// The rounded font of the display texts, under the assets root (with its licence beside it).
inline constexpr const char* kDisplayFont = "Fonts/Comfortaa-Bold.ttf";

// The scene the program opens with.
inline constexpr const char* kStartScene = "SceneStart";

void RegisterScenes(engine::World& world);

// Registers the scenes and builds the start scene, whose loading routine goes on to the menu once frames run;
// returns the line saying why when the data tables cannot be run with, empty otherwise.
std::string OpenStartScene(engine::Engine& engine);
// Registers the scenes, builds the start scene (the managers that outlive it) and goes straight on to the
// play view, as `--level N` and the bot do. Stops after the start scene and returns the line saying why
// when the data tables cannot be run with; empty when the view is open.
std::string OpenPlayView(engine::Engine& engine);
// From any scene straight into the play view, with the stored gun/ball set when no menu has chosen one.
void EnterPlayScene(engine::Engine& engine);

}  // namespace tarrow
