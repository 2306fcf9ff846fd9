/*
 * Reads the table of sets and their balls, then refuses it when two balls would share a purchase
 * key. ReadPlay builds a set and calls ReadWeapon for each of its balls, and Load runs
 * SharedWeaponBlockKey over the finished list. Either failure ends in an empty list and one line
 * in `error` or the log.
 */
#include "core/DataPlay.h"

#include "core/DataFile.h"
#include "core/StoredKeys.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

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
    // A set needs at least one ball: an empty array fails the whole table.
    for (const DataRecord& weapon : record.Records("arrParamWeapon", {1, 1000}))
        play.arrParamWeapon.push_back(ReadWeapon(weapon));
    return play;
}

}  // namespace

std::string DataPlay::SharedWeaponBlockKey(const std::vector<ParamPlay>& sets) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> owners;
    for (std::size_t p = 0; p < sets.size(); ++p)
        for (std::size_t w = 0; w < sets[p].arrParamWeapon.size(); ++w) {
            const std::string key = StoredKeys::WeaponBlock(static_cast<int>(p), static_cast<int>(w));
            // try_emplace leaves an existing entry alone, so on a clash `at` still names the set
            // and ball that produced the key first, and the message can show both.
            auto [at, fresh] = owners.try_emplace(key, p, w);
            if (!fresh)
                return key + " (set " + std::to_string(at->second.first) + " ball " +
                       std::to_string(at->second.second) + ", set " + std::to_string(p) + " ball " +
                       std::to_string(w) + ")";
        }
    return {};
}

DataPlay DataPlay::Load(const std::filesystem::path& file, std::string* error) {
    // After a failed read the list is empty, so the key check finds nothing and the line already
    // in `error` is not overwritten.
    DataPlay table{DataFile::ReadList<ParamPlay>(file, "listParamPlay", {1, 1000}, ReadPlay, error)};
    // Two balls sharing a purchase key would be bought together; such a table is not used.
    if (std::string shared = SharedWeaponBlockKey(table.listParamPlay); !shared.empty()) {
        std::string line = "data table " + file.string() + " is refused: two balls share the purchase key " + shared;
        if (error)
            *error = std::move(line);
        else
            engine::Log::Error(line);
        table.listParamPlay.clear();
    }
    return table;
}

}  // namespace tarrow
