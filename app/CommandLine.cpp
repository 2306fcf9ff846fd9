#include "app/CommandLine.h"

#include <charconv>
#include <type_traits>

namespace tarrow {
namespace {

template <class Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_signed_v<Number>)
        if (value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string Usage() {
    return "usage: tarrow [options]\n"
           "  (no options)            play the game in a window\n"
           "  --headless              run without a window, sound or real clock\n"
           "  --screenshot FILE       write the frame after --frames frames to a PNG and exit\n"
           "  --frames N              frames to run before the screenshot or before exiting (default 1)\n"
           "  --assets DIR            read the game's assets from DIR\n"
           "  --data-dir DIR          keep progress and settings in DIR (headless runs keep none without it)\n"
           "  --config FILE           read the settings from FILE instead of the data folder's settings.json\n"
           "  --set NAME=VALUE        set one setting, as the settings file would (firebase_url=...)\n"
           "  --seed S                seed the random numbers, for runs that repeat\n"
           "  --help                  show this text\n"
           "  --version               show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                result.error = flag + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--screenshot") {
            if (auto v = value()) o.screenshot = *v;
        } else if (flag == "--assets") {
            if (auto v = value()) o.assets = *v;
        } else if (flag == "--data-dir") {
            if (auto v = value()) o.dataDir = *v;
        } else if (flag == "--config") {
            if (auto v = value()) o.config = *v;
        } else if (flag == "--frames") {
            if (auto v = value()) {
                o.frames = ParseWhole<int>(*v);
                if (!o.frames) result.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
            }
        } else if (flag == "--seed") {
            if (auto v = value()) {
                o.seed = ParseWhole<uint32_t>(*v);
                if (!o.seed) result.error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
            }
        } else if (flag == "--set") {
            if (auto v = value()) {
                std::size_t equals = v->find('=');
                if (equals == std::string::npos || equals == 0)
                    result.error = "--set needs NAME=VALUE, not \"" + *v + "\"";
                else
                    o.settings.emplace_back(v->substr(0, equals), v->substr(equals + 1));
            }
        } else {
            result.error = "unknown option \"" + flag + "\"";
        }
    }
    return result;
}

}  // namespace tarrow
