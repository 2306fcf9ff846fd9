#include "core/LevelController.h"

#include "core/StoredKeys.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"

namespace tarrow {
namespace {

// The stored int under `key` when it is below `count`, else 0 with one logged line.
int32_t StoredIndex(const std::string& key, std::size_t count, const std::string& what) {
    const int32_t stored = engine::PlayerPrefs::GetInt(key, 0);
    if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
    engine::Log::Warning("the stored " + key + " " + std::to_string(stored) + " names no " + what +
                         "; 0 is used");
    return 0;
}

}  // namespace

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

int32_t LevelController::StoredPlaySelect() const {
    return StoredIndex(StoredKeys::PlaySelect, data.listParamPlay.size(), "gun/ball set");
}

int32_t LevelController::StoredWeaponSelect(int32_t set) const {
    const bool known = set >= 0 && static_cast<std::size_t>(set) < data.listParamPlay.size();
    return StoredIndex(StoredKeys::WeaponSelect(set), known ? data.listParamPlay[set].arrParamWeapon.size() : 0,
                       "ball of set " + std::to_string(set));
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
