#include "platform/net/Json.h"

#include <string>

#include "platform/log/Log.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number past a double
        Log::Warning("JSON from " + std::string(origin) + " is unreadable: " + error.what());
        return std::nullopt;
    }
}

}  // namespace engine
