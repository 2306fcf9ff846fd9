#include "core/DataPlay.h"

#include "core/DataFile.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tarrow {
namespace {

Weapon_Play ReadWeapon(const nlohmann::json& record) {
    return {DataFile::Sprite(record, "spriteWeapon"), record.at("coinWeapon").get<int32_t>(),
            record.at("damageWeapon").get<int32_t>(), record.at("percentWeapon").get<int32_t>()};
}

ParamPlay ReadPlay(const nlohmann::json& record) {
    ParamPlay play{record.at("index").get<int32_t>(),
                   record.at("name").get<std::string>(),
                   DataFile::Sprite(record, "sprite"),
                   DataFile::Sprite(record, "spriteHide"),
                   record.at("arrIndexItemSupport").get<std::vector<int32_t>>(),
                   {}};
    for (const nlohmann::json& weapon : record.at("arrParamWeapon"))
        play.arrParamWeapon.push_back(ReadWeapon(weapon));
    return play;
}

}  // namespace

DataPlay DataPlay::Load(const std::filesystem::path& file) {
    return {DataFile::ReadList<ParamPlay>(file, "listParamPlay", ReadPlay)};
}

}  // namespace tarrow
