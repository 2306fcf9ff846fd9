#include "scenes/StartScene.h"

#include "platform/scene/World.h"

namespace tarrow {

void BuildStartScene(engine::Scene&) { engine::NewGameObject("Main Camera"); }

}  // namespace tarrow
