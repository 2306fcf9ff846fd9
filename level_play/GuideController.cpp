/*
 * Looks the level up in a fixed table and loads the matching guide as a child after a pause. Init
 * clears leftovers, reads the level number and calls Guide, which leaves its choice in style and
 * indexObject for the coroutine to hand to the panel. The OK handler, a level with no row and a
 * template that fails to load set the game state to play.
 */
#include "level_play/GuideController.h"

#include "core/AudioManager.h"
#include "level_play/GameLevel.h"
#include "level_play/PanelGuide.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

#include <optional>
#include <utility>

namespace tarrow {
namespace {

struct LevelGuide {
    int level;
    const char* name;
    std::optional<std::pair<StyleGuide, int>> presents;  // none: the panel shows no record
};

constexpr StyleGuide kSkill = StyleGuide::ItemSupport, kTile = StyleGuide::TileSpecial;
// Guide takes the first row whose level matches: level 13 gives tile kind 7, level 15 gives skill
// index 6, and level 2 has no row.
const LevelGuide kLevelGuides[] = {
    {1, "PanelGuideStart", std::nullopt},      {5, "PanelGuide", {{kSkill, 0}}},
    {10, "PanelGuide", {{kSkill, 5}}},         {13, "PanelGuide", {{kTile, 7}}},
    {15, "PanelGuide", {{kSkill, 6}}},         {21, "PanelGuide", {{kTile, 11}}},
    {30, "PanelGuide", {{kTile, 8}}},          {36, "PanelGuide", {{kTile, 9}}},
    {46, "PanelGuide", {{kTile, 10}}},
};

// The levels whose guide records being taken in, under these keys.
const std::pair<int, const std::string*> kTakenIn[] = {{5, &GuideController::strGuideLv5},
                                                       {10, &GuideController::strGuideLv10},
                                                       {15, &GuideController::strGuideLv15}};

// The reminders a cancelled guide leads to: on this level, unless that key is 1, this template.
struct Reminder {
    int level;
    const std::string* key;
    const char* name;
};
// Cancelling on level 15 looks up strGuideLv10: a missing key counts as 0, which is not 1, so
// PanelGuide_Set2 follows.
const Reminder kReminders[] = {{7, &GuideController::strGuideLv5, "PanelGuide_Boom2"},
                               {15, &GuideController::strGuideLv10, "PanelGuide_Set2"},
                               {25, &GuideController::strGuideLv15, "PanelGuide_DaMau2"}};

void Click() {
    AudioManager::PlayClip("ClickButton");
}

}  // namespace

void GuideController::Init() {
    ResetGame();
    GameLevel* level = GameLevel::Instance();
    // Without a level the number is 0, which matches no row, so play starts at once.
    IndexLevel = level ? level->indexLevel : 0;
    Guide();
}

void GuideController::ResetGame() {
    // A routine still in its one-second wait has no child yet, so destroying the children alone
    // would let its guide appear later.
    StopAllCoroutines();
    for (engine::Transform* child : transform().children()) engine::Destroy(&child->gameObject());
}

void GuideController::Guide() {
    for (const LevelGuide& guide : kLevelGuides) {
        if (guide.level != IndexLevel) continue;
        // A row without a record leaves the values of an earlier guide in place.
        if (guide.presents) std::tie(style, indexObject) = *guide.presents;
        StartCoroutine(LoadImageGuide(guide.name));
        return;
    }
    GameLevel::gameState = GameState::GamePlay;
}

// The name is taken by value because the coroutine outlives the caller's temporary string.
engine::Routine GuideController::LoadImageGuide(std::string NameGuide) {
    co_await engine::WaitForSeconds(1);
    engine::Ref<engine::GameObject> guide = engine::Resources::Instantiate("Guide/" + NameGuide, &transform());
    if (!guide) {
        GameLevel::gameState = GameState::GamePlay;
        co_return;
    }
    guide->transform().SetPosition(transform().position());
    guide->transform().SetLocalScale({1, 1, 1});
    if (guide->tag != "Guide") co_return;
    if (PanelGuide* panel = guide->GetComponent<PanelGuide>()) panel->Init(style, indexObject);
}

engine::GameObject* GuideController::GuideShown() const {
    // A child already marked for destruction can still be listed, so it is skipped and not picked
    // a second time.
    for (engine::Transform* child : transform().children())
        if (!child->gameObject().isPendingDestroy()) return &child->gameObject();
    return nullptr;
}

void GuideController::DestroyGuideShown() {
    if (engine::GameObject* guide = GuideShown()) engine::Destroy(guide);
}

void GuideController::OnClickButtonOK() {
    GameLevel::gameState = GameState::GamePlay;
    DestroyGuideShown();
}

void GuideController::OnClickButtonSwitch() {
    Click();
    for (const auto& [level, key] : kTakenIn) {
        if (level != IndexLevel) continue;
        engine::PlayerPrefs::SetInt(*key, 1);
        DestroyGuideShown();
    }
    // Level 3 has no key in the table, so nothing is stored for it.
    if (IndexLevel == 3) DestroyGuideShown();
}

void GuideController::OnClickButtonCancel() {
    Click();
    DestroyGuideShown();
    for (const Reminder& reminder : kReminders)
        if (reminder.level == IndexLevel && engine::PlayerPrefs::GetInt(*reminder.key, 0) != 1)
            StartCoroutine(LoadImageGuide(reminder.name));
}

}  // namespace tarrow
