#include "core/DataTile.h"

#include "core/DataFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace tarrow {
namespace {

ParamTile ReadTile(const nlohmann::json& record) {
    auto rgba = record.at("color32").get<std::array<uint8_t, 4>>();
    return {DataFile::Sprite(record, "spriteTile"), DataFile::Sprite(record, "spirteTile_Hit"),
            Color32{rgba[0], rgba[1], rgba[2], rgba[3]}, record.at("strDescription").get<std::string>(),
            DataFile::Sprite(record, "spriteGuide")};
}

}  // namespace

DataTile DataTile::Load(const std::filesystem::path& file) {
    return {DataFile::ReadList<ParamTile>(file, "listParamTile", ReadTile)};
}

}  // namespace tarrow
