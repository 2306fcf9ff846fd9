// Reading JSON from the outside world (files, downloads, typed text): a parse error ends at this boundary
// as one line saying what is wrong.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper nesting is refused: printing or comparing such a value would recurse past the stack.
inline constexpr int kMaxJsonDepth = 64;

// A document read, or the one-line reason it could not be.
struct JsonRead {
    std::optional<nlohmann::json> document;
    std::string problem;  // "cannot be read", "not valid JSON (syntax error ...)"; empty when read
};

// Parses `text` as one JSON document; one nesting deeper than kMaxJsonDepth is refused.
JsonRead ReadJson(std::string_view text);
// Reads and parses the whole of `file`.
JsonRead ReadJsonFile(const std::filesystem::path& file);

// The parsed document, or nothing when ReadJson refuses `text`; `origin` (an address, a file) names the
// source in the logged warning.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin);
// The same without the warning, for a caller that reports the refusal itself.
std::optional<nlohmann::json> TryParseJson(std::string_view text);

// The value at the slash-separated `path` ("a/b", "/a/b/", "" for the root) under `root`, or null.
const nlohmann::json& ValueAt(const nlohmann::json& root, std::string_view path);
// Puts `value` at `path` under `root`, as a realtime database does: objects are made on the way (a value
// in the way is replaced) and null removes the key.
void SetAt(nlohmann::json& root, std::string_view path, nlohmann::json value);

}  // namespace engine
