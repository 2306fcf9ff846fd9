#include "core/LevelController.h"

#include "platform/resources/Resources.h"

namespace tarrow {

std::filesystem::path LevelController::DataFolder() {
    return engine::Resources::assetsRoot() / "Data";
}

LevelController::LevelController()
    : data(DataPlay::Load(DataFolder() / "DataPlay.json")),
      dataItemSupport(DataItemSupport::Load(DataFolder() / "DataItemSupport.json")),
      dataTile(DataTile::Load(DataFolder() / "DataTile.json")) {}

void LevelController::Awake() {
    RegisterPersistent();
}

const Weapon_Play& LevelController::WeaponSelect() const {
    return data.listParamPlay[indexPlay].arrParamWeapon[indexWeapon];
}

std::shared_ptr<engine::Sprite> LevelController::GetSpriteWeaponSelect() const {
    return WeaponSelect().spriteWeapon;
}

int32_t LevelController::GetDamageWeaponSelect() const {
    return WeaponSelect().damageWeapon;
}

int32_t LevelController::GetPercentWeaponSelect() const {
    return WeaponSelect().percentWeapon;
}

void LevelController::GetParamItemSupport(int32_t IndexSupport, std::shared_ptr<engine::Sprite>& sprite,
                                          std::vector<int32_t>& ArrCoinBuy,
                                          std::string& StrDescription) const {
    const ParamItemSupport& skill = dataItemSupport.listItemSupport[IndexSupport];
    sprite = skill.sprite;
    ArrCoinBuy = skill.arrCoinBuyX;
    StrDescription = skill.description;
}

}  // namespace tarrow
