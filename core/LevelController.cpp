/*
 * Loads the three data tables on construction, checks them against each other and answers lookups
 * for the selected ball, the skills and the stored choices. A failure does not throw: it leaves
 * its text in dataError, which has to be empty before the unchecked lookups can be relied on.
 * Stored choices are checked against the table sizes on each read, while the static selection
 * indices are used as they are.
 */
#include "core/LevelController.h"

#include "core/SpriteLibrary.h"
#include "core/StoredKeys.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"

namespace tarrow {
namespace {

// The stored int under `key` when it is below `count`, else 0 with one logged line.
int32_t StoredIndex(const std::string& key, std::size_t count, const std::string& what) {
    const int32_t stored = engine::PlayerPrefs::GetInt(key, 0);
    // The sign is tested before the cast, which would turn a negative number into a huge one. With
    // a count of 0 even a stored 0 is refused and logged.
    if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
    engine::Log::Warning("the stored " + key + " " + std::to_string(stored) + " names no " + what +
                         "; 0 is used");
    return 0;
}

}  // namespace

std::filesystem::path LevelController::DataFolder() {
    return engine::Resources::assetsRoot() / "Data";
}

LevelController::LevelController() {
    // The first table that fails is the one reported.
    std::string errors[3];
    // Each loader writes to its own slot, so a later table cannot overwrite an earlier one's
    // error.
    data = DataPlay::Load(DataFolder() / "DataPlay.json", &errors[0]);
    dataItemSupport = DataItemSupport::Load(DataFolder() / "DataItemSupport.json", &errors[1]);
    dataTile = DataTile::Load(DataFolder() / "DataTile.json", &errors[2]);
    for (std::string& error : errors)
        if (dataError.empty()) dataError = std::move(error);
    // The cross-checks run only when all three tables loaded, so a load error is never masked by a
    // count error that follows from it.
    if (dataError.empty()) dataError = CheckTables();
}

// The counts the code relies on, and the skill indices between the set table and the skill table.
std::string LevelController::CheckTables() const {
    const std::string folder = DataFolder().string() + "/";
    // Extra records are accepted: 12 tile records fail, 13 or more pass.
    if (dataTile.listParamTile.size() < kTileKinds)
        return "data table " + folder + "DataTile.json: listParamTile has " +
               std::to_string(dataTile.listParamTile.size()) + " records; the game needs tile kinds 0 to " +
               std::to_string(kTileKinds - 1);
    const std::size_t skills = dataItemSupport.listItemSupport.size();
    if (skills < kSkills)
        return "data table " + folder + "DataItemSupport.json: listItemSupport has " + std::to_string(skills) +
               " records; the game needs skills 0 to " + std::to_string(kSkills - 1);
    // The cast also catches negative indices: -1 becomes a huge unsigned number and is reported
    // like one past the end.
    for (std::size_t p = 0; p < data.listParamPlay.size(); ++p) {
        const std::vector<int32_t>& indices = data.listParamPlay[p].arrIndexItemSupport;
        for (std::size_t i = 0; i < indices.size(); ++i)
            if (static_cast<std::size_t>(indices[i]) >= skills)
                return "data table " + folder + "DataPlay.json: listParamPlay[" + std::to_string(p) +
                       "].arrIndexItemSupport[" + std::to_string(i) + "] names skill " +
                       std::to_string(indices[i]) + ", which DataItemSupport.json does not have";
    }
    return {};
}

void LevelController::Awake() {
    RegisterPersistent();
}

int32_t LevelController::StoredPlaySelect() const {
    return StoredIndex(StoredKeys::PlaySelect, data.listParamPlay.size(), "gun/ball set");
}

int32_t LevelController::StoredWeaponSelect(int32_t set) const {
    // An unknown set must not index the table, so its count is given as 0, which makes StoredIndex
    // log and return 0.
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
    // The index is not checked here; once dataError is empty, 0 to kSkills - 1 are sure to exist.
    const ParamItemSupport& skill = dataItemSupport.listItemSupport[IndexSupport];
    sprite = SpriteLibrary::Find(skill.sprite);
    ArrCoinBuy = skill.arrCoinBuyX;
    StrDescription = skill.description;
}

}  // namespace tarrow
