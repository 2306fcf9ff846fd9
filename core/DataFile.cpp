/*
 * Turns a JSON file into checked table records. Read parses the file and hands the caller's reader
 * a DataRecord for the root, from which nested records are reached through Records. A failed check
 * throws from Fail with the path of the bad field, and Read turns that into one line, so a reader
 * needs no error handling of its own. Records only refer to the parsed document, which lives
 * inside Read, so none may be kept after the reader returns.
 */
#include "core/DataFile.h"

#include "core/SpriteLibrary.h"
#include "platform/log/Log.h"
#include "platform/net/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace tarrow {
namespace {

std::string Range(int64_t min, int64_t max) { return std::to_string(min) + " to " + std::to_string(max); }

// A short picture of a bad value for the message: its JSON text, cut to fit on the line.
std::string Shown(const nlohmann::json& value) {
    // Text with invalid UTF-8 is replaced instead of making dump throw, as Read catches only
    // DataFile::Error. Escaping to ASCII keeps the cut below from splitting a multi-byte
    // character.
    std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

bool WholeIn(const nlohmann::json& v, int32_t min, int32_t max) {
    // Signed and unsigned integers both pass here; 3.0 is a floating-point number in JSON terms
    // and is refused.
    if (!v.is_number_integer()) return false;
    // An unsigned value past the signed range is too large for any field.
    const bool huge = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
    // Without the clamp 18446744073709551615 would convert to -1 and pass wherever -1 is allowed.
    const int64_t n = huge ? INT64_MAX : v.get<int64_t>();
    return n >= min && n <= max;
}

}  // namespace

// The object check comes first because find on an array or a number just returns end, which would
// be reported as a missing field. A field holding null counts as present and fails the getter's
// type check instead.
const nlohmann::json& DataRecord::Field(const char* key) const {
    if (!value_.is_object()) Fail("", "needs an object, not " + Shown(value_));
    const auto found = value_.find(key);
    if (found == value_.end()) Fail(key, "is missing");
    return *found;
}

int32_t DataRecord::Int(const char* key, int32_t min, int32_t max) const {
    const nlohmann::json& field = Field(key);
    if (!WholeIn(field, min, max)) Fail(key, "needs a whole number from " + Range(min, max) + ", not " + Shown(field));
    // The bounds are int32_t themselves, so a value that passed the check fits.
    return field.get<int32_t>();
}

std::string DataRecord::String(const char* key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_string()) Fail(key, "needs a string, not " + Shown(field));
    return field.get<std::string>();
}

std::shared_ptr<engine::Sprite> DataRecord::Sprite(const char* key) const {
    return SpriteLibrary::Find(String(key));
}

const nlohmann::json& DataRecord::Array(const char* key, Count count) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_array() || field.size() < count.min || field.size() > count.max)
        Fail(key, "needs an array of " + Range(count.min, count.max) + " entries, not " + Shown(field));
    return field;
}

std::vector<int32_t> DataRecord::Ints(const char* key, Count count, int32_t min, int32_t max) const {
    std::vector<int32_t> values;
    const nlohmann::json& array = Array(key, count);
    for (std::size_t i = 0; i < array.size(); ++i) {
        const nlohmann::json& v = array[i];
        if (!WholeIn(v, min, max))
            Fail(std::string(key) + "[" + std::to_string(i) + "]",
                 "needs a whole number from " + Range(min, max) + ", not " + Shown(v));
        values.push_back(v.get<int32_t>());
    }
    return values;
}

std::vector<DataRecord> DataRecord::Records(const char* key, Count count) const {
    std::vector<DataRecord> records;
    const nlohmann::json& array = Array(key, count);
    // The root has an empty path, so its children start at the bare key: "listParamPlay[1]" from
    // the root, then "listParamPlay[1].arrParamWeapon[0]" one level down.
    const std::string prefix = where_.empty() ? key : where_ + "." + key;
    for (std::size_t i = 0; i < array.size(); ++i)
        records.emplace_back(array[i], prefix + "[" + std::to_string(i) + "]");
    return records;
}

void DataRecord::Fail(const std::string& field, const std::string& problem) const {
    // An empty `field` means the record itself is wrong, so its own path is the name; at the root
    // both are empty and the message speaks of the document.
    std::string name = where_.empty() ? field : field.empty() ? where_ : where_ + "." + field;
    throw DataFile::Error((name.empty() ? "the document" : name) + " " + problem);
}

bool DataFile::Read(const std::filesystem::path& file, const std::function<void(const DataRecord&)>& read,
                    std::string* error) {
    const engine::JsonRead document = engine::ReadJsonFile(file);
    std::string problem = document.problem;
    if (document.document) {
        try {
            // The reader may already have stored some records when it throws, which is why
            // ReadList clears its list on false.
            read(DataRecord(*document.document, ""));
            return true;
        } catch (const Error& e) {
            problem = e.what();
        }
    }
    std::string line = "data table " + file.string() + ": " + problem;
    // `error` is written only on failure; after a successful read it still holds whatever the
    // caller had in it.
    if (error)
        *error = std::move(line);
    else
        engine::Log::Error(line);
    return false;
}

}  // namespace tarrow
