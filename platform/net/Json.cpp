#include "platform/net/Json.h"

#include <string>

#include "platform/log/Log.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Warning("JSON from " + std::string(origin) + " is unreadable: " + error.what());
        return std::nullopt;
    }
}

}  // namespace engine
