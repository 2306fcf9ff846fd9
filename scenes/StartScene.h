// The opening scene: the title over the game's backdrop, until the menu and the levels exist.
#pragma once

#include "platform/scene/Scene.h"

namespace tarrow {

void BuildStartScene(engine::Scene& scene);

}  // namespace tarrow
