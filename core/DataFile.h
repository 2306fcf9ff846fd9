// Reading a data table's JSON file, with its failures caught and reported in one line.
#pragma once

#include "platform/render/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace tarrow {

class DataFile {
public:
    // Parses `file` and hands the document to `read`. False, with one logged error naming the file, when
    // the file cannot be opened, is not JSON, or `read` meets a missing field or one of the wrong type.
    static bool Read(const std::filesystem::path& file,
                     const std::function<void(const nlohmann::json&)>& read);
    // The records of the array field `key` of the document in `file`, each made by `readRecord`; empty
    // (and logged as Read does) when any part of the file cannot be read.
    template <class Record>
    static std::vector<Record> ReadList(const std::filesystem::path& file, const char* key,
                                        Record (*readRecord)(const nlohmann::json&)) {
        std::vector<Record> list;
        bool read = Read(file, [&](const nlohmann::json& document) {
            ForEach(document, key, [&](const nlohmann::json& record) { list.push_back(readRecord(record)); });
        });
        if (!read) list.clear();
        return list;
    }
    // The picture named by the string field `key` of `record` (null while its art is not registered).
    static std::shared_ptr<engine::Sprite> Sprite(const nlohmann::json& record, const char* key);

private:
    static void ForEach(const nlohmann::json& document, const char* key,
                        const std::function<void(const nlohmann::json&)>& visit);
};

}  // namespace tarrow
