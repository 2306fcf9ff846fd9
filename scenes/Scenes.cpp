#include "scenes/Scenes.h"

#include "scenes/StartScene.h"

namespace tarrow {

void RegisterScenes(engine::World& world) { world.RegisterScene(kStartScene, BuildStartScene); }

}  // namespace tarrow
