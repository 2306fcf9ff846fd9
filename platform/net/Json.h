// Reading JSON from the outside world (files, downloads, typed text): a parse error ends at this boundary
// as one line saying what is wrong.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A document read, or the one-line reason it could not be.
struct JsonRead {
    std::optional<nlohmann::json> document;
    std::string problem;  // "cannot be read", "not valid JSON (syntax error ...)"; empty when read
};

// Parses `text` as one JSON document.
JsonRead ReadJson(std::string_view text);
// Reads and parses the whole of `file`.
JsonRead ReadJsonFile(const std::filesystem::path& file);

// The parsed document, or nothing when `text` is not JSON; `origin` (an address, a file) names the
// source in the logged warning.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin);

}  // namespace engine
