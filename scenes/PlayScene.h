// The play scene: the board between its walls, the gun, the pools, the level controller and its screens.
#pragma once

#include "core/PlayField.h"
#include "core/PoolSlot.h"
#include "platform/scene/Scene.h"

#include <vector>

namespace tarrow {

inline constexpr const char* kPlayScene = "ScenePlay";

// Template path of the floating text over hit tiles and taken items (pool slots 3 and 4).
inline constexpr const char* kTemplateTextAdd = "Prefabs/TextAdd";
// Template path of the coin burst of a coin reward (pool slot 17).
inline constexpr const char* kTemplateEffCoin = "Prefabs/EffCoin";
// Template path of the flash where a ball takes the power-up item (pool slot 21).
inline constexpr const char* kTemplateEffPower = "Prefabs/EffPower";

// Registers the play scene's own templates with Resources; calling it again is harmless.
void RegisterPlayTemplates();

// The scene's pool slots, indexed by slot number: each slot's template and copies made in advance.
std::vector<PoolSlot> PlaySlotTable();

void BuildPlayScene(engine::Scene& scene);

}  // namespace tarrow
