#include "skills/ButtonSkill.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/ObjectPools.h"
#include "level_play/GameLevel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "shooting/Player.h"
#include "skills/SkillItem.h"

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

// Glasses and percent stay in force for the rest of the level once used.
bool LastsTheLevel(int indexSkill) {
    return indexSkill == 0 || indexSkill == 5;
}

}  // namespace

std::string ButtonSkill::KeyNumberSkill(int index) {
    return "NumberSkill" + std::to_string(index);
}

void ButtonSkill::Awake() {
    engine::Transform& self = transform();
    if (self.childCount() > 0) image = self.GetChild(0)->GetComponent<engine::Image>();
    if (self.childCount() > 2) imageBlock = &self.GetChild(2)->gameObject();
}

void ButtonSkill::OnDisable() {
    HideAuraButtonSKill();
    if (Ac_SubtractNumberItemSupport != EventFramework::EventCallback{})
        EventDispatcherExtension::RemoveListener(this, EventID::OnSubtractNumberItemSupport,
                                                 Ac_SubtractNumberItemSupport);
}

void ButtonSkill::InitSKill(int IndexArr, int Index, std::shared_ptr<engine::Sprite> SpriteItem,
                            bool IsBlok) {
    indexSkill = Index;
    indexArr = IndexArr;
    if (image && SpriteItem) {
        GameLevel::SetSizeImage(*image, *SpriteItem);
        image->sprite = std::move(SpriteItem);
    }
    if (indexSkill == 1 || indexSkill == 2) {
        // Registered once per level: the same stored callback is removed before it is added again.
        if (Ac_SubtractNumberItemSupport == EventFramework::EventCallback{})
            Ac_SubtractNumberItemSupport = {this, &ButtonSkill::OnSubtractNumber};
        EventDispatcherExtension::RemoveListener(this, EventID::OnSubtractNumberItemSupport,
                                                 Ac_SubtractNumberItemSupport);
        EventDispatcherExtension::RegisterListener(this, EventID::OnSubtractNumberItemSupport,
                                                   Ac_SubtractNumberItemSupport);
    }
    if (imageBlock) imageBlock->SetActive(IsBlok);
    if (IsBlok) return;
    const std::string key = KeyNumberSkill(indexSkill);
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
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ClickButton");
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->GetPooledObject(ObjectPools::SlotEffClickSkill, WorldPosition(), 0);
    SkillItem* bar = SkillItem::Instance();
    if (bar) {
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
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
    return {world.x, world.y, 0};
}

void ButtonSkill::ArmSkill() {
    const std::shared_ptr<engine::Sprite> sprite = image ? image->sprite : nullptr;
    switch (indexSkill) {
        case 1:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillBoomb, sprite);
            break;
        case 2:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillHammer, sprite);
            break;
        case 3:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillStop);
            break;
        case 4:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillBoomb52, sprite);
            break;
        case 5:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillPercent);
            if (IsArmed()) OnSubtractNumber();
            break;
        case 6:
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillPower);
            break;
        default:  // glasses, and any index outside the table
            EventDispatcherExtension::PostEvent(this, EventID::OnSkillGlasses);
            OnSubtractNumber();
            break;
    }
}

void ButtonSkill::Hide_And_Rehibilitate_ButtonSkill() {
    if (Player* player = Player::Instance()) {
        if (indexSkill == 1 || indexSkill == 2) player->HideSkillBoomb_Hammer();
        if (indexSkill == 4) player->HideSkillBoomb52();
        if (indexSkill == 6) player->HideSkillPower();
    }
    HideAuraButtonSKill();
}

void ButtonSkill::OnSubtractNumber() {
    --number;
    ShowNumber();
    engine::PlayerPrefs::SetInt(KeyNumberSkill(indexSkill), number);
}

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
