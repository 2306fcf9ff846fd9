/*
 * Turns a press on a skill button into an armed skill on the gun, and keeps that skill's stock in
 * step with PlayerPrefs. InitSKill has to run first, because the storage key, the posted event and
 * the armed check all follow from the index it sets. On a press, ArmSkill posts the event and
 * IsArmed then reads Player's flags to see whether the gun took it, so the event must be handled
 * before the post returns. The highlight doubles as the button's memory of being in use: a press
 * on a lit button cancels the skill or is ignored.
 */
#include "skills/ButtonSkill.h"

#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/ObjectPools.h"
#include "core/StoredKeys.h"
#include "level_play/GameLevel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "shooting/Player.h"
#include "skills/SkillItem.h"

#include <string>
#include <utility>

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

// Glasses and percent stay in force for the rest of the level once used.
bool LastsTheLevel(int indexSkill) {
    // These two are paid for as soon as they are armed, so ClickButton ignores a press on them
    // while lit: a cancel would lose the unit.
    return indexSkill == Skill_Glasses || indexSkill == Skill_Percent;
}

}  // namespace

std::string ButtonSkill::KeyNumberSkill(int index) {
    return StoredKeys::NumberSkill(index);
}

// A button with fewer children leaves the handle empty, and the methods that use it test it first.
void ButtonSkill::Awake() {
    engine::Transform& self = transform();
    if (self.childCount() > 0) image = self.GetChild(0)->GetComponent<engine::Image>();
    if (self.childCount() > 2) imageBlock = &self.GetChild(2)->gameObject();
}

void ButtonSkill::OnDisable() {
    HideAuraButtonSKill();
    listeners_.Remove();
}

// A locked button returns before its stock is read, so nothing is stored for it until it is set up
// open.
void ButtonSkill::InitSKill(int IndexArr, int Index, std::shared_ptr<engine::Sprite> SpriteItem,
                            bool IsBlok) {
    indexSkill = Index;
    indexArr = IndexArr;
    if (image && SpriteItem) {
        GameLevel::SetSizeImage(*image, *SpriteItem);
        image->sprite = std::move(SpriteItem);
    }
    if (indexSkill == Skill_Boomb || indexSkill == Skill_Hammer) {
        // Registered once, however many levels set the button up.
        Ac_SubtractNumberItemSupport = {this, &ButtonSkill::OnSubtractNumber};
        // The table holds the address of the callback field, so the field is filled before
        // registering.
        listeners_.Register();
    }
    if (imageBlock) imageBlock->SetActive(IsBlok);
    if (IsBlok) return;
    const std::string key = KeyNumberSkill(indexSkill);
    // Tests for the key, not the value: a stock used down to 0 stays 0 at the next level and is
    // not topped up to 2.
    if (engine::PlayerPrefs::HasKey(key)) {
        number = engine::PlayerPrefs::GetInt(key, 0);
    } else {
        number = 2;
        engine::PlayerPrefs::SetInt(key, number);
    }
    ShowNumber();
}

bool ButtonSkill::IsLit() const {
    return AuraButtonSkill && AuraButtonSkill->activeSelf();
}

void ButtonSkill::ClickButton() {
    const GameLevel* controller = GameLevel::Instance();
    if (GameLevel::gameState != GameState::GamePlay || (controller && controller->IsWon())) return;
    if (IsLit()) {
        if (!LastsTheLevel(indexSkill)) Hide_And_Rehibilitate_ButtonSkill();
        return;
    }
    AudioManager::PlayClip("ClickButton");
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->GetPooledObject(ObjectPools::SlotEffClickSkill, WorldPosition(), 0);
    SkillItem* bar = SkillItem::Instance();
    if (bar) {
        // The bar hears of the press before the stock is looked at, so a press that only opens the
        // shop is recorded as well.
        bar->indexArrSupportItem = indexArr;
        bar->HideAllAuraButtonWhenClick(indexSkill);
    }
    if (number < 1) {
        if (GameLevel* level = GameLevel::Instance()) level->ShowShopItemSupport(indexSkill);
        return;
    }
    if (AuraButtonSkill) AuraButtonSkill->SetActive(true);
    ArmSkill();
    // A skill the gun cannot take now (it is not aiming) stays dark, and its stock whole.
    if (!IsArmed()) HideAuraButtonSKill();
}

bool ButtonSkill::IsArmed() const {
    const Player* player = Player::Instance();
    if (!player) return false;
    switch (indexSkill) {
        case 1:
            return player->isBoomb;
        case 2:
            return player->isHammer;
        case 4:
            return player->isBoomb52;
        case 5:
            return player->isPercent;
        case 6:
            return player->isPower;
        default:  // stop and glasses are taken at any time
            return true;
    }
}

engine::Vector3 ButtonSkill::WorldPosition() const {
    // The bar lives on a screen canvas, where positions are pixels; the press effect lives in the world.
    const engine::Vector3 screen = transform().position();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return screen;
    // The depth of 10 serves the conversion only; z is then set to 0. Without a camera the pixel
    // position is returned unchanged.
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
    return {world.x, world.y, 0};
}

void ButtonSkill::ArmSkill() {
    const std::shared_ptr<engine::Sprite> sprite = image ? image->sprite : nullptr;
    switch (indexSkill) {
        case Skill_Boomb:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillBoomb, sprite);
            break;
        case Skill_Hammer:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillHammer, sprite);
            break;
        case Skill_Stop:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillStop);
            break;
        case Skill_Boomb52:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillBoomb52, sprite);
            break;
        case Skill_Percent:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillPercent);
            // Charged only if the gun took it: from a stock of 1 the count drops to 0 and the
            // button stays lit, while a refused press leaves 1.
            if (IsArmed()) OnSubtractNumber();
            break;
        case Skill_Power:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillPower);
            break;
        default:  // glasses, and any index outside the table
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillGlasses);
            OnSubtractNumber();
            break;
    }
}

// Cancelling leaves the stock alone, since the skills withdrawn here are not charged when armed.
void ButtonSkill::Hide_And_Rehibilitate_ButtonSkill() {
    if (Player* player = Player::Instance()) {
        if (indexSkill == Skill_Boomb || indexSkill == Skill_Hammer) player->HideSkillBoomb_Hammer();
        if (indexSkill == Skill_Boomb52) player->HideSkillBoomb52();
        if (indexSkill == Skill_Power) player->HideSkillPower();
    }
    HideAuraButtonSKill();
}

// Has no lower limit of its own; ClickButton keeps a skill from being armed with a stock below 1.
void ButtonSkill::OnSubtractNumber() {
    --number;
    ShowNumber();
    engine::PlayerPrefs::SetInt(KeyNumberSkill(indexSkill), number);
}

// Replaces the stock instead of adding to it: with 3 left, BuyItem(5) shows 5, not 8.
void ButtonSkill::BuyItem(int Number) {
    number = Number;
    ShowNumber();
}

void ButtonSkill::HideAuraButtonSKill() {
    if (AuraButtonSkill) AuraButtonSkill->SetActive(false);
}

void ButtonSkill::ShowNumber() {
    if (textNumber) textNumber->text = std::to_string(number);
}

}  // namespace tarrow
