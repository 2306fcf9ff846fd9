#include "app/CommandLine.h"

#include <charconv>
#include <type_traits>

#include "app/Bot.h"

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

bool IsSimulateFlag(const std::string& flag) {
    return flag == "--levels" || flag == "--runs" || flag == "--bot" || flag == "--json" || flag == "--plot";
}

// "A-B" with 1 <= A <= B, or one level "A".
void ParseLevels(const std::string& text, CommandLine& o, std::string& error) {
    const std::size_t dash = text.find('-');
    auto first = ParseWhole<int>(text.substr(0, dash));
    auto last = dash == std::string::npos ? first : ParseWhole<int>(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) {
        error = "--levels needs A-B with 1 <= A <= B, not \"" + text + "\"";
        return;
    }
    o.levelsFirst = *first;
    o.levelsLast = *last;
    o.levelsGiven = true;
}

// "NAME" or "NAME,NAME,...", each one of the bots there are.
void ParseBots(const std::string& text, CommandLine& o, std::string& error) {
    o.bots.clear();
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        if (!Bot::Known(name)) {
            error = "--bot: there is no bot named \"" + name + "\"";
            return;
        }
        o.bots.push_back(name);
        start = comma + 1;
    }
}

// Flags that only make sense together.
std::string CheckCombination(const CommandLine& o, bool simulateOnly) {
    if (o.script && o.simulate) return "--script and --simulate cannot be used together";
    if (o.script && !o.headless) return "--script needs --headless";
    if (o.simulate && !o.headless) return "--simulate needs --headless";
    if (simulateOnly && !o.simulate) return "--levels, --runs, --bot, --json and --plot need --simulate";
    return {};
}

}  // namespace

std::string Usage() {
    return "usage: tarrow [options]\n"
           "  (no options)            play the game in a window\n"
           "  --headless              run without a window, sound or real clock\n"
           "  --screenshot FILE       write the frame after --frames frames to a PNG and exit\n"
           "  --frames N              frames to run before the screenshot or before exiting (default 1)\n"
           "  --assets DIR            read the game's assets from DIR\n"
           "  --data-dir DIR          keep progress and settings in DIR (headless runs keep none without "
           "it)\n"
           "  --config FILE           read the settings from FILE instead of the data folder's "
           "settings.json\n"
           "  --set NAME=VALUE        set one setting, as the settings file would (firebase_url=...)\n"
           "  --seed S                seed the random numbers, for runs that repeat\n"
           "  --level N               start straight in level N\n"
           "  --headless --script FILE|-\n"
           "                          play from a script (- reads standard input); JSON Lines on standard "
           "output\n"
           "  --headless --simulate [--levels A-B] [--runs N] [--bot NAME[,NAME...]] [--json]\n"
           "                    [--plot FILE.svg]\n"
           "                          the bot plays the levels (default: every level shipped), once\n"
           "                          each unless --runs, with bot \"aim\" (the default), \"lowest\" or\n"
           "                          \"random\", and prints runs, wins, win rate, mean turns, stars and\n"
           "                          score per level; --plot also draws each bot's win rate over the\n"
           "                          levels as an SVG\n"
           "  --help                  show this text\n"
           "  --version               show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    bool simulateOnly = false;  // a flag of --simulate was given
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
                if (!o.seed)
                    result.error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
            }
        } else if (flag == "--set") {
            if (auto v = value()) {
                std::size_t equals = v->find('=');
                if (equals == std::string::npos || equals == 0)
                    result.error = "--set needs NAME=VALUE, not \"" + *v + "\"";
                else
                    o.settings.emplace_back(v->substr(0, equals), v->substr(equals + 1));
            }
        } else if (flag == "--level") {
            if (auto v = value()) {
                o.level = ParseWhole<int>(*v);
                if (!o.level || *o.level < 1)
                    result.error = "--level needs a level number from 1, not \"" + *v + "\"";
            }
        } else if (flag == "--script") {
            if (auto v = value()) o.script = *v;
        } else if (flag == "--simulate") {
            o.simulate = true;
        } else if (flag == "--levels") {
            if (auto v = value()) ParseLevels(*v, o, result.error);
        } else if (flag == "--runs") {
            if (auto v = value()) {
                auto runs = ParseWhole<int>(*v);
                if (!runs || *runs < 1)
                    result.error = "--runs needs a whole number of runs from 1, not \"" + *v + "\"";
                else
                    o.runs = *runs;
            }
        } else if (flag == "--bot") {
            if (auto v = value()) ParseBots(*v, o, result.error);
        } else if (flag == "--plot") {
            if (auto v = value()) o.plot = *v;
        } else if (flag == "--json") {
            o.json = true;
        } else {
            result.error = "unknown option \"" + flag + "\"";
        }
        if (result.error.empty()) simulateOnly = simulateOnly || IsSimulateFlag(flag);
    }
    if (result.error.empty()) result.error = CheckCombination(o, simulateOnly);
    return result;
}

}  // namespace tarrow
