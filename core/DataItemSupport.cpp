/*
 * Reads the skill table through DataFile::ReadList, ReadSkill making each entry; one bad field
 * empties the whole table.
 */
#include "core/DataItemSupport.h"

#include "core/DataFile.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tarrow {
namespace {

ParamItemSupport ReadSkill(const DataRecord& record) {
    // Braced initialisers run left to right, so the first bad field in this order is the one
    // reported.
    return {record.Int("index", INT32_MIN, INT32_MAX), record.String("sprite"),
            record.Ints("arrCoinBuyX", {3, 3}, 0, kMaxCoins), record.String("description"),
            record.String("spriteGuide")};
}

}  // namespace

DataItemSupport DataItemSupport::Load(const std::filesystem::path& file, std::string* error) {
    return {DataFile::ReadList<ParamItemSupport>(file, "listItemSupport", {0, 1000}, ReadSkill, error)};
}

}  // namespace tarrow
