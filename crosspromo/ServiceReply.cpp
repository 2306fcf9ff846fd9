/*
 * Builds request addresses and reads fields out of JSON answers. Object turns a body into a JSON
 * object or nothing; Text and Integer then take single values from it, so a caller tests once for
 * an answer and can read its fields without further type checks. GameServiceAddress puts the
 * common query through Address.
 */
#include "crosspromo/ServiceReply.h"

#include "core/Config.h"
#include "core/GameHelper.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"

namespace tarrow::ServiceReply {

engine::HttpOptions Options() {
    engine::HttpOptions options;
    options.maxBodyBytes = 256 * 1024;
    options.totalTimeoutMs = 15'000;
    return options;
}

std::optional<nlohmann::json> Object(std::string_view body, std::string_view origin) {
    std::optional<nlohmann::json> answer = engine::ParseJson(body, origin);
    if (answer && !answer->is_object()) {
        engine::Log::Warning("ignoring the answer of " + std::string(origin) + ": it is not a JSON object");
        return std::nullopt;
    }
    return answer;
}

std::string Text(const nlohmann::json& object, const char* key, std::size_t maxBytes) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return {};
    const std::string& text = found->get_ref<const std::string&>();
    // A text over the limit is dropped whole, not cut, since a shortened address would point
    // elsewhere: with a limit of 100, 100 bytes pass and 101 read as empty.
    return text.size() <= maxBytes ? text : std::string();
}

long long Integer(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    // A value written as 1.0 is parsed as a float and reads as 0, as does the text "1".
    if (found == object.end() || !found->is_number_integer()) return 0;
    return found->get<long long>();
}

std::string Address(std::string_view base, std::string_view path,
                    std::initializer_list<std::pair<const char*, std::string>> pairs) {
    while (base.ends_with('/')) base.remove_suffix(1);  // "http://host/" is written as often as "http://host"
    std::string address = std::string(base) + std::string(path);
    char separator = '?';
    for (const auto& [name, value] : pairs) {
        // Only values are escaped, so names must be ones a query can carry as they stand.
        address += separator + std::string(name) + "=" + engine::Http::Escape(value);
        separator = '&';
    }
    return address;
}

std::string GameServiceAddress(std::string_view path) {
    return Address(Config::GAME_SERVICE_URL, path,
                   {{"platform", Config::PLATFORM},
                    {"lang", GameHelper::GetLanguage()},
                    {"gameid", Config::GAMEID},
                    {"version", std::to_string(Config::VERSION)}});
}

}  // namespace tarrow::ServiceReply
