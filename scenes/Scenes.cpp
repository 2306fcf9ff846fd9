#include "scenes/Scenes.h"

#include <string>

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

namespace tarrow {
namespace {

// A stored choice among `count`, or 0 with a warning when it names none of them.
int StoredChoice(const std::string& key, int count, const std::string& what) {
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    if (stored >= 0 && stored < count) return stored;
    engine::Log::Warning("the stored " + what + " " + std::to_string(stored) + " does not exist; " + what +
                         " 0 is used");
    return 0;
}

// The gun/ball set and the ball of that set the player chose last, as the menu reads them before a level.
void SelectStoredSet() {
    const LevelController* controller = LevelController::Instance();
    const auto& sets = controller ? controller->data.listParamPlay : decltype(controller->data.listParamPlay){};
    LevelController::indexPlay = StoredChoice(StoredKeys::PlaySelect, static_cast<int>(sets.size()), "gun/ball set");
    LevelController::indexWeapon = 0;
    if (sets.empty()) return;
    const int set = LevelController::indexPlay;
    LevelController::indexWeapon = StoredChoice(StoredKeys::WeaponSelect(set),
                                                static_cast<int>(sets[set].arrParamWeapon.size()), "ball");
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
