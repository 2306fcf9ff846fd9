/*
 * Turns the program's arguments into a CommandLine of options, or into one error text. A single
 * table, Flags, drives both the parser and the help: each entry holds its spelling, its help text
 * and a function that checks the value and stores it. ParseCommandLine looks up each argument with
 * FindFlag, runs that function, and stops at the first error. Rules between flags are checked only
 * after all arguments are read, so the flags may come in any order. Throughout, an empty string
 * means success.
 */
#include "app/CommandLine.h"

#include "app/Bot.h"
#include "platform/text/ParseNumber.h"

#include <functional>

namespace tarrow {
namespace {

// One flag: how it reads, what --help says of it, and what it sets.
struct Flag {
    std::string name;
    // Also steers the parser: ParseCommandLine takes the next argument as a value only when this
    // is not empty.
    std::string value;  // the value's name in --help ("FILE"); empty for a flag that takes none
    std::string help;   // lines of --help, split at '\n'
    // Sets the flag's option from its value (empty for a flag that takes none); what is wrong, or empty.
    using Apply = std::function<std::string(CommandLine& o, const std::string& value)>;
    Apply apply;
    bool simulateOnly = false;  // only with --simulate
    // FindFlag accepts it, but Usage does not print it.
    std::string alias = {};     // another spelling, such as "-h"
};

// A flag that only switches `field` on.
Flag::Apply SwitchOn(bool CommandLine::*field) {
    return [field](CommandLine& o, const std::string&) {
        o.*field = true;
        return std::string();
    };
}

// A flag whose value is kept as given in `field`.
template <class Field>
Flag::Apply Keep(Field CommandLine::*field) {
    return [field](CommandLine& o, const std::string& value) {
        o.*field = value;
        return std::string();
    };
}

// A whole number from `low` that the flag's error names as `what`.
std::string SetWhole(std::optional<int>& field, const std::string& text, int low, const std::string& error) {
    field = engine::ParseNumber<int>(text);
    if (field && *field >= low) return {};
    // A number that parses but is too low must not stay in the field: "--level 0" leaves the level
    // unset and returns the error.
    field.reset();
    return error + ", not \"" + text + "\"";
}

// "A-B" with 1 <= A <= B, or one level "A".
std::string SetLevels(CommandLine& o, const std::string& text) {
    const std::size_t dash = text.find('-');
    // Without a dash, substr(0, npos) is the whole text, so "5" gives 5 to 5, while "3-7" gives 3
    // to 7. "7-3" is refused, and no option is written before the check has passed.
    auto first = engine::ParseNumber<int>(std::string_view(text).substr(0, dash));
    auto last =
        dash == std::string::npos ? first : engine::ParseNumber<int>(std::string_view(text).substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first)
        return "--levels needs A-B with 1 <= A <= B, not \"" + text + "\"";
    o.levelsFirst = *first;
    o.levelsLast = *last;
    o.levelsGiven = true;
    return {};
}

// "NAME" or "NAME,NAME,...", each one of the bots there are.
std::string SetBots(CommandLine& o, const std::string& text) {
    // Drops the default or an earlier --bot, so the last one given wins. Repeated names within one
    // list are kept.
    o.bots.clear();
    // The <= makes an empty name count: after "aim," start is 4, equal to the size, so one more
    // round runs with "" and is refused. For "aim,lowest" the second round ends at 10, start
    // becomes 11 and the loop stops.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        if (!Bot::Known(name)) return "--bot: there is no bot named \"" + name + "\"";
        o.bots.push_back(name);
        start = comma + 1;
    }
    return {};
}

// "WxH", each side a whole number of pixels from 1 to 16384.
std::string SetWindow(CommandLine& o, const std::string& text) {
    const std::size_t x = text.find('x');
    auto width = engine::ParseNumber<int>(std::string_view(text).substr(0, x));
    // Without an "x" there is no height, so "640" is refused and not taken as a square.
    auto height = x == std::string::npos ? std::nullopt : engine::ParseNumber<int>(std::string_view(text).substr(x + 1));
    constexpr int kMost = 16384;
    if (!width || !height || *width < 1 || *height < 1 || *width > kMost || *height > kMost)
        return "--window needs WxH with each side from 1 to 16384 pixels, not \"" + text + "\"";
    o.window = {*width, *height};
    return {};
}

// The flags in the order --help lists them.
const std::vector<Flag>& Flags() {
    using O = CommandLine&;
    using V = const std::string&;
    // Each entry lists name, value, help, apply, simulateOnly and alias in that order; the last
    // two may be left out. The table is built once and lives until the program ends, so the
    // pointers FindFlag returns stay valid.
    static const std::vector<Flag> flags = {
        {"--headless", "", "run without a window, sound or real clock", SwitchOn(&CommandLine::headless)},
        {"--screenshot", "FILE", "write the frame after --frames frames to a PNG and exit",
         Keep(&CommandLine::screenshot)},
        {"--frames", "N", "frames to run before the screenshot or before exiting (default 1)",
         [](O o, V v) { return SetWhole(o.frames, v, 0, "--frames needs a whole number of frames"); }},
        {"--window", "WxH", "open the window (or the headless frame) at W by H pixels (default 540x960)",
         [](O o, V v) { return SetWindow(o, v); }},
        {"--assets", "DIR", "read the game's assets from DIR", Keep(&CommandLine::assets)},
        {"--data-dir", "DIR", "keep progress and settings in DIR (headless runs keep none without it)",
         Keep(&CommandLine::dataDir)},
        {"--config", "FILE", "read the settings from FILE instead of the data folder's settings.json",
         Keep(&CommandLine::config)},
        {"--set", "NAME=VALUE", "set one setting, as the settings file would (firebase_url=...)",
         [](O o, V v) {
             // Splits at the first "=", so "a=b=c" sets a to "b=c" and "a=" sets it to nothing,
             // while "=b" is refused. Repeated --set flags add up in the order given.
             const std::size_t equals = v.find('=');
             if (equals == std::string::npos || equals == 0)
                 return "--set needs NAME=VALUE, not \"" + v + "\"";
             o.settings.emplace_back(v.substr(0, equals), v.substr(equals + 1));
             return std::string();
         }},
        {"--seed", "S", "seed the random numbers, for runs that repeat",
         [](O o, V v) {
             // The type sets the range in the message: 4294967295 is the largest uint32_t.
             o.seed = engine::ParseNumber<uint32_t>(v);
             return o.seed ? std::string()
                           : "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
         }},
        {"--level", "N", "start straight in level N",
         [](O o, V v) { return SetWhole(o.level, v, 1, "--level needs a level number from 1"); }},
        {"--script", "FILE|-",
         "with --headless: play from a script (- reads standard input);\nJSON Lines on standard output",
         Keep(&CommandLine::script)},
        {"--simulate", "",
         "with --headless: the bots play the levels and print runs, wins,\n"
         "win rate, mean turns, stars and score per level",
         SwitchOn(&CommandLine::simulate)},
        {"--levels", "A-B", "the levels the bot plays (default: every level shipped)", SetLevels, true},
        {"--runs", "N", "plays of each level (default 1)",
         [](O o, V v) {
             // Parsed into a local first, so a bad value leaves the runs option as it was.
             std::optional<int> runs;
             std::string error = SetWhole(runs, v, 1, "--runs needs a whole number of runs from 1");
             if (runs) o.runs = *runs;
             return error;
         },
         true},
        {"--bot", "NAME[,NAME...]",
         "the bots that play, in turn: \"aim\" (default), \"lowest\" or\n\"random\"", SetBots, true},
        {"--json", "", "print the bot's table as JSON Lines", SwitchOn(&CommandLine::json), true},
        {"--plot", "FILE.svg", "also draw each bot's win rate over the levels as an SVG",
         [](O o, V v) {
             o.plot = v;
             return std::string();
         },
         true},
        {"--help", "", "show this text", SwitchOn(&CommandLine::help), false, "-h"},
        {"--version", "", "show the version", SwitchOn(&CommandLine::version)},
    };
    return flags;
}

// Null when no flag matches. The whole argument must match, so "--frames=5" is unknown. The test
// for an empty alias matters: without it an empty argument would match the first flag that has
// none.
const Flag* FindFlag(const std::string& text) {
    for (const Flag& flag : Flags())
        if (flag.name == text || (!flag.alias.empty() && flag.alias == text)) return &flag;
    return nullptr;
}

// Flags that only make sense together.
std::string CheckCombination(const CommandLine& o, bool simulateOnly) {
    // The first broken rule is the one reported: --simulate with --levels but no --headless
    // complains about --headless. The names in the last message are written out, so a new
    // simulateOnly flag has to be added there.
    if (o.script && o.simulate) return "--script and --simulate cannot be used together";
    if (o.script && !o.headless) return "--script needs --headless";
    if (o.simulate && !o.headless) return "--simulate needs --headless";
    if (simulateOnly && !o.simulate) return "--levels, --runs, --bot, --json and --plot need --simulate";
    return {};
}

}  // namespace

// Lays out one block per flag from the same table the parser uses, so a new entry shows up here by
// itself.
std::string Usage() {
    constexpr std::size_t kColumn = 26;  // where the help of each flag starts
    std::string text = "usage: tarrow [options]\n  (no options)            play the game in a window\n";
    for (const Flag& flag : Flags()) {
        std::string left = "  " + flag.name + (flag.value.empty() ? "" : " " + flag.value);
        // Two more spaces set the flags that need --simulate apart from the others.
        if (flag.simulateOnly) left = "  " + left;
        // "  --headless" is 12 characters and gets 14 spaces to reach column 26. A left part of 26
        // or more stands on a line of its own, with the help starting below it.
        left += left.size() < kColumn ? std::string(kColumn - left.size(), ' ')
                                      : "\n" + std::string(kColumn, ' ');
        // Only the first help line carries the flag's name; the following ones are indented to the
        // column. A flag with an empty help text would not be printed at all, name included.
        for (std::size_t start = 0, end; start < flag.help.size(); start = end + 1) {
            end = std::min(flag.help.find('\n', start), flag.help.size());
            text +=
                (start == 0 ? left : std::string(kColumn, ' ')) + flag.help.substr(start, end - start) + "\n";
        }
    }
    return text;
}

// On an error the options may already hold values from earlier arguments, so the caller must look
// at `error` before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    // Kept outside the options because --runs, for one, leaves no trace there that it was given.
    bool simulateOnly = false;  // a flag of --simulate was given
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const Flag* flag = FindFlag(args[i]);
        if (!flag) {
            result.error = "unknown option \"" + args[i] + "\"";
        } else if (!flag->value.empty() && i + 1 >= args.size()) {
            result.error = args[i] + " needs a value";
        } else {
            // The next argument is taken as the value whatever it looks like: "--screenshot
            // --json" names a file "--json". The ++i skips it, so the loop does not read it again
            // as a flag.
            result.error = flag->apply(result.options, flag->value.empty() ? std::string() : args[++i]);
            simulateOnly = simulateOnly || flag->simulateOnly;
        }
    }
    // Skipped after an error, so the first message is not overwritten.
    if (result.error.empty()) result.error = CheckCombination(result.options, simulateOnly);
    return result;
}

}  // namespace tarrow
