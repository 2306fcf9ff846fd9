#include "platform/net/Json.h"

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace engine {

JsonRead ReadJson(std::string_view text) {
    try {
        return {nlohmann::json::parse(text), {}};
    } catch (const nlohmann::json::parse_error& error) {
        // The library's "[json.exception.parse_error.101] " tag says nothing to a reader.
        const std::string_view what = error.what();
        const std::size_t tag = what.find("] ");
        return {std::nullopt, "not valid JSON (" +
                                  std::string(tag == std::string_view::npos ? what : what.substr(tag + 2)) +
                                  ")"};
    }
}

JsonRead ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be read"};
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return ReadJson(text);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin) {
    JsonRead read = ReadJson(text);
    if (!read.document) Log::Warning("JSON from " + std::string(origin) + " is unreadable: " + read.problem);
    return std::move(read.document);
}

}  // namespace engine
