#include "core/DataItemSupport.h"

#include "core/DataFile.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tarrow {
namespace {

ParamItemSupport ReadSkill(const nlohmann::json& record) {
    return {record.at("index").get<int32_t>(), DataFile::Sprite(record, "sprite"),
            record.at("arrCoinBuyX").get<std::vector<int32_t>>(), record.at("description").get<std::string>(),
            DataFile::Sprite(record, "spriteGuide")};
}

}  // namespace

DataItemSupport DataItemSupport::Load(const std::filesystem::path& file) {
    return {DataFile::ReadList<ParamItemSupport>(file, "listItemSupport", ReadSkill)};
}

}  // namespace tarrow
