#include "scenes/Scenes.h"

#include "core/LevelController.h"
#include "core/StoredKeys.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GuideTemplates.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SkillBarScreen.h"
#include "scenes/SkillTemplates.h"
#include "scenes/StartScene.h"
#include "scenes/TileTemplates.h"

#include <string>

namespace tarrow {
namespace {

// The gun/ball set the player chose last, as the menu reads it before a level; a stored number no set
// carries keeps the first set.
void SelectStoredSet() {
    LevelController* controller = LevelController::Instance();
    const int stored = engine::PlayerPrefs::GetInt(StoredKeys::PlaySelect, 0);
    const int sets = controller ? static_cast<int>(controller->data.listParamPlay.size()) : 0;
    if (stored >= 0 && stored < sets) {
        LevelController::indexPlay = stored;
        return;
    }
    engine::Log::Warning("the stored gun/ball set " + std::to_string(stored) +
                         " does not exist; set 0 is used");
    LevelController::indexPlay = 0;
}

}  // namespace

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
    SelectStoredSet();
    engine.world().LoadScene(kPlayScene);
    engine.RunFrames(2);  // the switch lands at the end of the first frame, the play view wakes in the second
}

}  // namespace tarrow
