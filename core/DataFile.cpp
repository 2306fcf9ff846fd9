#include "core/DataFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SpriteLibrary.h"
#include "platform/log/Log.h"

namespace tarrow {

bool DataFile::Read(const std::filesystem::path& file,
                    const std::function<void(const nlohmann::json&)>& read) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("data table " + file.string() + " cannot be opened; the table stays empty");
        return false;
    }
    try {
        read(nlohmann::json::parse(in));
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
