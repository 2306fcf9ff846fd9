// Reading a data table's JSON file: every record checked field by field, a failure reported in one line.
#pragma once

#include "platform/render/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarrow {

// The largest price in coins a table may hold.
constexpr int32_t kMaxCoins = 1000000000;

// How many entries an array field may hold.
struct Count {
    std::size_t min = 0;
    std::size_t max = 100000;
};

// One record of a table as it is read. Each getter checks the field's presence, type and range; a bad
// field throws DataFile::Error naming the record and the field ("listParamPlay[1].arrParamWeapon[0].
// damageWeapon").
class DataRecord {
public:
    DataRecord(const nlohmann::json& value, std::string where) : value_(value), where_(std::move(where)) {}

    // A whole number from `min` to `max`.
    int32_t Int(const char* key, int32_t min, int32_t max) const;
    std::string String(const char* key) const;
    // The picture named by the string field `key` (null while its art is not registered).
    std::shared_ptr<engine::Sprite> Sprite(const char* key) const;
    // An array of whole numbers from `min` to `max`, as many as `count` allows.
    std::vector<int32_t> Ints(const char* key, Count count, int32_t min, int32_t max) const;
    // The records of the array field `key`, as many as `count` allows.
    std::vector<DataRecord> Records(const char* key, Count count) const;

private:
    const nlohmann::json& Field(const char* key) const;
    const nlohmann::json& Array(const char* key, Count count) const;
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

    const nlohmann::json& value_;
    std::string where_;
};

class DataFile {
public:
    // What a table the game cannot use says: the record and field, and what is wrong with it.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The records of the array field `key` of the document in `file`, each made by `readRecord`. Empty
    // when any part of the file cannot be read, with one line naming the file, the record and the field
    // put in `error`, or logged when `error` is null.
    template <class Record>
    static std::vector<Record> ReadList(const std::filesystem::path& file, const char* key, Count count,
                                        Record (*readRecord)(const DataRecord&), std::string* error) {
        std::vector<Record> list;
        bool read = Read(
            file,
            [&](const DataRecord& document) {
                for (const DataRecord& record : document.Records(key, count)) list.push_back(readRecord(record));
            },
            error);
        if (!read) list.clear();
        return list;
    }

private:
    static bool Read(const std::filesystem::path& file, const std::function<void(const DataRecord&)>& read,
                     std::string* error);
};

}  // namespace tarrow
