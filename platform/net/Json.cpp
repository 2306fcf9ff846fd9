#include "platform/net/Json.h"

#include "platform/log/Log.h"

#include <fstream>
#include <iterator>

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
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number past a double
        // The library's "[json.exception.parse_error.101] " tag says nothing to a reader.
        const std::string_view what = error.what();
        const std::size_t tag = what.find("] ");
        return "not valid JSON (" + std::string(tag == std::string_view::npos ? what : what.substr(tag + 2)) + ")";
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

JsonRead ReadJson(std::string_view text) {
    nlohmann::json document;
    if (std::string problem = Read(text, document); !problem.empty()) return {std::nullopt, std::move(problem)};
    return {std::move(document), {}};
}

std::optional<nlohmann::json> TryParseJson(std::string_view text) {
    return ReadJson(text).document;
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
