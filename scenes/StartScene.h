// The two splash scenes: the start scene, which loads the menu, and the loading scene, which loads the
// levels; each shows the title over the game's backdrop and a progress bar.
#pragma once

#include "platform/scene/Scene.h"

namespace tarrow {

// The loading scene's name, as the menu's play button loads it.
inline constexpr const char* kLoadingScene = "SceneLoading";

void BuildStartScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);

}  // namespace tarrow
