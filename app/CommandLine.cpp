#include "app/CommandLine.h"

#include <charconv>

namespace tarrow {
namespace {

std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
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
        } else if (flag == "--frames") {
            if (auto v = value()) {
                o.frames = ParseCount(*v);
                if (!o.frames) result.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
            }
        } else {
            result.error = "unknown option \"" + flag + "\"";
        }
    }
    return result;
}

}  // namespace tarrow
