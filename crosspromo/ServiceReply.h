// Asking the studio's web services and reading their answers: every value checked, a wrong one read as empty,
// never thrown.
#pragma once

#include "platform/net/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarrow::ServiceReply {

// Longest text kept from an answer: a display name, a message to the player, and an address.
inline constexpr std::size_t kMaxNameBytes = 100;
inline constexpr std::size_t kMaxMessageBytes = 300;
inline constexpr std::size_t kMaxAddressBytes = 2048;

// How a web service is asked: its answers are small, so a long or slow one is a fault.
engine::HttpOptions Options();
// The answer's JSON object, or nothing (one logged line naming `origin`) when the body is not one.
std::optional<nlohmann::json> Object(std::string_view body, std::string_view origin);
// The text under `key` of `object`: empty when the key is missing, the value is not a string or it is
// longer than `maxBytes`.
std::string Text(const nlohmann::json& object, const char* key, std::size_t maxBytes = kMaxAddressBytes);
// The whole number under `key`, 0 when it is missing or not an integer.
long long Integer(const nlohmann::json& object, const char* key);
// `base` + `path` + the query of `pairs` (name=value, values percent-encoded), e.g.
// Address("http://h", "/p", {{"a", "1"}}) gives "http://h/p?a=1".
std::string Address(std::string_view base, std::string_view path,
                    std::initializer_list<std::pair<const char*, std::string>> pairs);
// A request of the game service at `path`, with the query both of its requests carry: platform, language,
// game id and version.
std::string GameServiceAddress(std::string_view path);

}  // namespace tarrow::ServiceReply
