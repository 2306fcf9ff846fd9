/*
 * Turns script text into a list of checked commands. Each line loses its comment, is split at
 * whitespace, finds its row in the driver's table and has its words gathered into arguments, which
 * are then counted and checked by that row. The first bad line ends the reading, but the commands
 * read before it stay in the result, so a caller has to look at the error before using them. The
 * Need functions build the messages that a row's check can hand back.
 */
#include "app/ScriptParser.h"

#include "app/ScriptDriver.h"
#include "platform/text/ParseNumber.h"

#include <algorithm>
#include <cctype>

namespace tarrow {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The arguments of a line; a command whose row says so keeps the rest of the line as its argument at
// `restAt`, so a value may hold spaces.
std::vector<std::string> Arguments(const ScriptCommandRow& row, std::vector<std::string> words) {
    // The first word is the command's name, so `words` must hold at least one; ParseScript skips
    // blank lines before it calls this.
    std::vector<std::string> args(words.begin() + 1, words.end());
    const std::size_t keep = row.restAt ? row.restAt(args) : 0;
    if (keep && args.size() > keep) {
        // With `keep` 2, the arguments a, b, c, d become a and "b c d". The words were already
        // split, so a run of blanks inside the value comes back as one space.
        for (std::size_t i = keep; i < args.size(); ++i) args[keep - 1] += " " + args[i];
        args.resize(keep);
    }
    return args;
}

}  // namespace

std::string NeedWhole(const std::string& what, const std::string& text, long long low, long long high) {
    auto v = engine::ParseNumber<long long>(text);
    if (!v || *v < low || *v > high)
        return what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not \"" + text + "\"";
    return {};
}

std::string NeedNumber(const std::string& what, const std::string& text) {
    return engine::ParseNumber<float>(text) ? std::string()
                                            : what + " must be a number, not \"" + text + "\"";
}

std::string NeedOneOf(const std::string& what, const std::string& text,
                      const std::vector<std::string>& words) {
    if (std::find(words.begin(), words.end(), text) != words.end()) return {};
    std::string list;
    for (const std::string& w : words) list += (list.empty() ? "" : "|") + w;
    return what + " must be " + list + ", not \"" + text + "\"";
}

ScriptParse ParseScript(std::string_view text, const std::string& source) {
    ScriptParse result;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size() && result.error.empty()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++number;
        // Going one past the end stops the loop after the last line, while a text that ends in a
        // newline still yields one more, blank line, which is skipped.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // The cut comes before the words are split, so no argument can hold a `#`.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        const ScriptCommandRow* row = ScriptDriver::FindCommand(words[0]);
        if (!row) {
            result.error = where + "unknown command \"" + words[0] + "\"";
            break;
        }
        std::vector<std::string> args = Arguments(*row, words);
        // The count is tested before the row's own check runs, so that check can index the first
        // `minArgs` arguments without looking at the size.
        if (args.size() < row->minArgs || args.size() > row->maxArgs) {
            result.error = where + words[0] + ": expected \"" + row->usage + "\"";
            break;
        }
        if (row->check)
            if (std::string problem = row->check(args); !problem.empty()) {
                result.error = where + words[0] + ": " + problem;
                break;
            }
        result.commands.push_back({number, words[0], std::move(args)});
    }
    return result;
}

}  // namespace tarrow
