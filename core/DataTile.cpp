/*
 * Reads the tile table through DataFile::ReadList, ReadTile making each entry; one bad field
 * empties the whole table.
 */
#include "core/DataTile.h"

#include "core/DataFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace tarrow {
namespace {

ParamTile ReadTile(const DataRecord& record) {
    // Exactly four entries from 0 to 255, so the indexes below exist and the cast to uint8_t loses
    // nothing.
    const std::vector<int32_t> rgba = record.Ints("color32", {4, 4}, 0, 255);
    auto byte = [&](int i) { return static_cast<uint8_t>(rgba[i]); };
    return {record.String("spriteTile"), record.String("spirteTile_Hit"),
            Color32{byte(0), byte(1), byte(2), byte(3)}, record.String("strDescription"),
            record.String("spriteGuide")};
}

}  // namespace

DataTile DataTile::Load(const std::filesystem::path& file, std::string* error) {
    return {DataFile::ReadList<ParamTile>(file, "listParamTile", {0, 1000}, ReadTile, error)};
}

}  // namespace tarrow
