#include "platform/net/Json.h"

#include <string>

#include "platform/log/Log.h"

namespace engine {

namespace {

// Why `text` is no usable document, or empty when `document` now holds it.
std::string Read(std::string_view text, nlohmann::json& document) {
    bool tooDeep = false;
    auto guard = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth >= kMaxJsonDepth) tooDeep = true;  // depth counts from 0
        return !tooDeep;  // what is kept stays shallow; the rest of the text is only scanned
    };
    try {
        document = nlohmann::json::parse(text, guard);
    } catch (const nlohmann::json::parse_error& error) {
        return error.what();
    }
    return tooDeep ? "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels" : "";
}

// Takes the next non-empty segment off the front of `path`; empty when none is left.
std::string_view NextSegment(std::string_view& path) {
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (!segment.empty()) return segment;
    }
    return {};
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view origin) {
    nlohmann::json document;
    if (std::string problem = Read(text, document); !problem.empty()) {
        Log::Warning("JSON from " + std::string(origin) + " is unreadable: " + problem);
        return std::nullopt;
    }
    return document;
}

std::optional<nlohmann::json> TryParseJson(std::string_view text) {
    nlohmann::json document;
    if (!Read(text, document).empty()) return std::nullopt;
    return document;
}

const nlohmann::json& ValueAt(const nlohmann::json& root, std::string_view path) {
    static const nlohmann::json missing;
    const nlohmann::json* node = &root;
    for (std::string_view segment = NextSegment(path); !segment.empty(); segment = NextSegment(path)) {
        if (!node->is_object()) return missing;
        auto found = node->find(segment);
        if (found == node->end()) return missing;
        node = &*found;
    }
    return *node;
}

void SetAt(nlohmann::json& root, std::string_view path, nlohmann::json value) {
    nlohmann::json* node = &root;
    std::string_view key = NextSegment(path);
    for (std::string_view next = NextSegment(path); !next.empty(); key = next, next = NextSegment(path)) {
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[std::string(key)];
    }
    if (key.empty()) {
        *node = std::move(value);
    } else if (value.is_null()) {
        if (node->is_object()) node->erase(std::string(key));
    } else {
        if (!node->is_object()) *node = nlohmann::json::object();
        (*node)[std::string(key)] = std::move(value);
    }
}

}  // namespace engine
