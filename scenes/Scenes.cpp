#include "scenes/Scenes.h"

#include "scenes/BoardTemplates.h"
#include "scenes/GuideTemplates.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SkillBarScreen.h"
#include "scenes/SkillTemplates.h"
#include "scenes/StartScene.h"
#include "scenes/TileTemplates.h"

namespace tarrow {

void RegisterScenes(engine::World& world) {
    // Templates first: the tile table names its pictures, and it is read when the start scene is built.
    RegisterTileTemplates();
    PlayerTemplates::Register();
    SkillTemplates::Register();
    RegisterBoardTemplates();
    RegisterPlayTemplates();
    RegisterSkillBarTemplates();
    RegisterGuideTemplates();
    world.RegisterScene(kStartScene, BuildStartScene);
    world.RegisterScene(kPlayScene, BuildPlayScene);
}

void OpenPlayView(engine::Engine& engine) {
    RegisterScenes(engine.world());
    engine.world().LoadScene(kStartScene);
    engine.world().ProcessSceneSwitch();
    engine.world().LoadScene(kPlayScene);
    engine.RunFrames(2);  // the switch lands at the end of the first frame, the play view wakes in the second
}

}  // namespace tarrow
