// The menu scene: the coins, the chosen gun/ball set, the play button, the privacy link and the gun set
// shop with its list of sets, its ball panels and the set information pop-up.
#pragma once

#include "platform/scene/Scene.h"

namespace tarrow {

inline constexpr const char* kMenuScene = "SceneMenu";

void BuildMenuScene(engine::Scene& scene);

}  // namespace tarrow
