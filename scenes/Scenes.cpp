#include "scenes/Scenes.h"

#include "core/LevelController.h"
#include "scenes/BoardTemplates.h"
#include "scenes/CrossPromoScreens.h"
#include "scenes/GuideTemplates.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SkillBarScreen.h"
#include "scenes/SkillTemplates.h"
#include "scenes/StartScene.h"
#include "scenes/TileTemplates.h"

namespace tarrow {

void RegisterScenes(engine::World& world) {
    // Pictures and templates first: the gun set table looks up its pictures when the start scene reads it;
    // the tile and skill pictures are painted when they first show.
    MenuArt::RegisterBalls();
    RegisterTileTemplates();
    PlayerTemplates::Register();
    SkillTemplates::Register();
    RegisterBoardTemplates();
    RegisterPlayTemplates();
    RegisterSkillBarTemplates();
    RegisterGuideTemplates();
    RegisterCrossPromoTemplates();
    world.RegisterScene(kStartScene, BuildStartScene);
    world.RegisterScene(kMenuScene, BuildMenuScene);
    world.RegisterScene(kLoadingScene, BuildLoadingScene);
    world.RegisterScene(kPlayScene, BuildPlayScene);
}

std::string OpenStartScene(engine::Engine& engine) {
    RegisterScenes(engine.world());
    engine.world().LoadScene(kStartScene);
    engine.world().ProcessSceneSwitch();
    const LevelController* controller = LevelController::Instance();
    return controller ? controller->dataError : std::string();
}

std::string OpenPlayView(engine::Engine& engine) {
    if (std::string error = OpenStartScene(engine); !error.empty()) return error;
    EnterPlayScene(engine);
    return {};
}

void EnterPlayScene(engine::Engine& engine) {
    // The menu reads the stored choice when it starts; before any menu has, it is read here.
    if (engine.world().activeScene().name() == kStartScene)
        if (const LevelController* data = LevelController::Instance()) {
            LevelController::indexPlay = data->StoredPlaySelect();
            LevelController::indexWeapon = data->StoredWeaponSelect(LevelController::indexPlay);
        }
    engine.world().LoadScene(kPlayScene);
    engine.RunFrames(2);  // the switch lands at the end of the first frame, the play view wakes in the second
}

}  // namespace tarrow
