// The shooting playfield with the board, the gun and its marker, the skills' templates, and the real skill
// bar holding one open button, so a test presses a skill as a finger does and reads its stock.
#pragma once

#include "scenes/SkillTemplates.h"
#include "shooting/ShootingFixture.h"
#include "skills/ButtonSkill.h"
#include "skills/Hove.h"
#include "skills/ItemSupport_Boomb52.h"
#include "skills/SkillIndex.h"
#include "skills/SkillItem.h"

#include <memory>

namespace shootingtest {

class TargetedSkillTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        tarrow::SkillTemplates::Register();
        MakeBoardAndPlayer();
        player->playerState = PlayerState::Standard;
        bar = NewGameObject("SkillItem")->AddComponent<tarrow::SkillItem>();
        // The button's children as the bar has them: the picture first, the lock third.
        GameObject* object = NewGameObject("ButtonSkill");
        NewGameObject<engine::RectTransform>("Image", &object->transform())->AddComponent<engine::Image>();
        NewGameObject("Number", &object->transform());
        NewGameObject("Block", &object->transform());
        button = object->AddComponent<tarrow::ButtonSkill>();
        button->AuraButtonSkill = NewGameObject("Aura", &object->transform());
        button->AuraButtonSkill->SetActive(false);
        bar->arrButtonSkillSupport = {button};
        engine.RunFrames(1);
    }

    // The bar's button offers `skill`, with the two free uses of a first showing.
    void Offer(int skill) {
        button->InitSKill(0, skill, icon, false);
        ASSERT_EQ(button->number, 2);
    }
    // Offers `skill`, presses its button and waits out the gun's delay before it takes the target.
    void Arm(int skill) {
        Offer(skill);
        button->ClickButton();
        engine.RunFrames(7);  // 0.1 s and a frame
    }
    bool Lit() const { return button->IsLit(); }

    // A tile that the board holds at `node`, standing at `at`.
    tarrow::Tile* BoardTile(tarrow::Node node, Vector2 at, int number = 5, int kind = 0) {
        tarrow::Tile* tile = MakeTile(at, number, kind);
        tile->gridPosition = node;
        board->dictionaryMap[node] = &tile->gameObject();
        return tile;
    }
    static bool Shown(const tarrow::Tile* tile) { return tile->gameObject().activeInHierarchy(); }

    // A finger pressing at the world point `at` for one frame.
    void Press(Vector2 at) {
        engine::Input::InjectTouchDown(0, Screen(at));
        engine.RunFrames(1);
        engine::Input::InjectTouchUp(0, Screen(at));
        engine.RunFrames(1);
    }
    tarrow::Hove& Marker() const { return *player->hove; }
    tarrow::ItemSupport_Boomb52* Projectile() const {
        return player->ojBoomb52 ? player->ojBoomb52->GetComponent<tarrow::ItemSupport_Boomb52>() : nullptr;
    }
    // Copies taken so far from pool slot `slot`.
    int Taken(int slot) const { return static_cast<int>(pools->listPool.at(slot).size()); }

    tarrow::SkillItem* bar = nullptr;
    tarrow::ButtonSkill* button = nullptr;
    std::shared_ptr<engine::Sprite> icon = tarrow::Art::Disc(40);
};

}  // namespace shootingtest
