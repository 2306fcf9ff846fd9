#include "core/DataFile.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/SpriteLibrary.h"
#include "platform/log/Log.h"
#include "platform/net/Json.h"

namespace tarrow {

bool DataFile::Read(const std::filesystem::path& file,
                    const std::function<void(const nlohmann::json&)>& read) {
    const engine::JsonRead document = engine::ReadJsonFile(file);
    if (!document.document) {
        engine::Log::Error("data table " + file.string() + " " + document.problem +
                           "; the table stays empty");
        return false;
    }
    try {
        read(*document.document);
        return true;
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("data table " + file.string() + " cannot be read: " + e.what() +
                           "; the table stays empty");
        return false;
    }
}

std::shared_ptr<engine::Sprite> DataFile::Sprite(const nlohmann::json& record, const char* key) {
    return SpriteLibrary::Find(record.at(key).get<std::string>());
}

void DataFile::ForEach(const nlohmann::json& document, const char* key,
                       const std::function<void(const nlohmann::json&)>& visit) {
    for (const nlohmann::json& record : document.at(key)) visit(record);
}

}  // namespace tarrow
