// Reading JSON from the outside world: a parse error ends at this boundary as one logged line.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The parsed document, or nothing when `text` is not JSON; `origin` (an address, a file) names the
// source in the logged warning.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin);

}  // namespace engine
