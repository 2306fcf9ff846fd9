#include "core/DataPlay.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/DataFile.h"
#include "core/StoredKeys.h"
#include "platform/log/Log.h"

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

std::string DataPlay::SharedWeaponBlockKey(const std::vector<ParamPlay>& sets) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> owners;
    for (std::size_t p = 0; p < sets.size(); ++p)
        for (std::size_t w = 0; w < sets[p].arrParamWeapon.size(); ++w) {
            const std::string key = StoredKeys::WeaponBlock(static_cast<int>(p), static_cast<int>(w));
            auto [at, fresh] = owners.try_emplace(key, p, w);
            if (!fresh)
                return key + " (set " + std::to_string(at->second.first) + " ball " +
                       std::to_string(at->second.second) + ", set " + std::to_string(p) + " ball " +
                       std::to_string(w) + ")";
        }
    return {};
}

DataPlay DataPlay::Load(const std::filesystem::path& file) {
    DataPlay table{DataFile::ReadList<ParamPlay>(file, "listParamPlay", ReadPlay)};
    // Two balls sharing a purchase key would be bought together; such a table is not used.
    if (std::string shared = SharedWeaponBlockKey(table.listParamPlay); !shared.empty()) {
        engine::Log::Error("data table " + file.string() + " is refused: two balls share the purchase key " +
                           shared);
        table.listParamPlay.clear();
    }
    return table;
}

}  // namespace tarrow
