#include "core/DataPlay.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/DataFile.h"

namespace tarrow {
namespace {

Weapon_Play ReadWeapon(const DataRecord& record) {
    return {record.Sprite("spriteWeapon"), record.Int("coinWeapon", 0, kMaxCoins),
            record.Int("damageWeapon", 1, 1000000), record.Int("percentWeapon", 0, 100)};
}

ParamPlay ReadPlay(const DataRecord& record) {
    ParamPlay play{record.Int("index", INT32_MIN, INT32_MAX),
                   record.String("name"),
                   record.Sprite("sprite"),
                   record.Sprite("spriteHide"),
                   record.Ints("arrIndexItemSupport", {0, DataPlay::kSkillButtons}, 0, INT32_MAX),
                   {}};
    for (const DataRecord& weapon : record.Records("arrParamWeapon", {1, 1000}))
        play.arrParamWeapon.push_back(ReadWeapon(weapon));
    return play;
}

}  // namespace

DataPlay DataPlay::Load(const std::filesystem::path& file, std::string* error) {
    return {DataFile::ReadList<ParamPlay>(file, "listParamPlay", {1, 1000}, ReadPlay, error)};
}

}  // namespace tarrow
