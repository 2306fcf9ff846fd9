/*
 * Turns the text of a level file into a LevelFile, or into one message naming the path and usually
 * the line and value at fault. The text is cut into lines, and each line into values whose
 * positions carry meaning. Line one fills eight fields in a fixed order, and the next two map
 * kinds to item chances and tile weights. Parsing stops at the first refusal. TileBag then turns
 * the weights into ranges of tickets, so that a drawn number can be traced to a tile kind.
 */
#include "board/LevelFile.h"

#include "platform/text/ParseNumber.h"

#include <algorithm>

namespace tarrow {
namespace {

constexpr int kColumns = 7;

// A carriage return counts as a separator, so a line ending in one yields an extra empty value at
// its end.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Where(const std::string& path, int line) { return path + ", line " + std::to_string(line) + ": "; }

// Positions count from zero in the code and from one in the messages.
std::string NotANumber(const std::string& path, int line, std::size_t position, const std::string& value) {
    return Where(path, line) + "value " + std::to_string(position + 1) + " \"" + value +
           "\" is not a whole number";
}

std::string OutOfRange(const std::string& path, int line, std::size_t position, const std::string& value,
                       const LevelRange& range) {
    return Where(path, line) + "value " + std::to_string(position + 1) + " \"" + value + "\" (" + range.name +
           ") is outside " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

// One value of `line` at `position`, parsed and inside `range`; the refusal otherwise.
std::optional<std::string> ReadValue(const std::string& value, const std::string& path, int line,
                                     std::size_t position, const LevelRange& range, int& out) {
    std::optional<int32_t> v = ParseInt32(value);
    if (!v) return NotANumber(path, line, position, value) + " (" + range.name + ")";
    if (*v < range.min || *v > range.max) return OutOfRange(path, line, position, value, range);
    out = *v;
    return std::nullopt;
}

// Line 2 or 3: position k belongs to kind k; empty and exactly "0" mean the kind does not occur.
std::optional<std::string> ReadKindMap(const std::string& line, const std::string& path, int lineNumber,
                                       const LevelRange& range, int kinds, std::map<int, int>& out) {
    std::vector<std::string> values = SplitValues(line);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // This comes before the check on the number of kinds, so extra zeros or blanks at the end
        // of a line are accepted. Any other spelling of zero goes through ReadValue.
        if (values[k].empty() || values[k] == "0") continue;
        if (k >= static_cast<std::size_t>(kinds))
            return Where(path, lineNumber) + "value " + std::to_string(k + 1) + " \"" + values[k] +
                   "\": only " + std::to_string(kinds) + " kinds can be named";
        int v = 0;
        if (auto error = ReadValue(values[k], path, lineNumber, k, range, v)) return error;
        out[static_cast<int>(k)] = v;
    }
    return std::nullopt;
}

}  // namespace

// Rows and bases are bounded so that 3,500 tiles of hit number 2 × (10,000 + 100 × 499) stay far below 2^31.
// The rows at the start come in one a second before the gun opens, and the board holds about eight.
const LevelRange kLevelLineOne[8] = {
    {"rescue tile kind", 0, kMaxTileKinds - 1}, {"tile count", 0, 3500},  {"row count", 1, 500},
    {"number of balls", 1, 1000},               {"base hit number", 1, 10000}, {"rows at start", 1, 10},
    {"item passes", 0, 100},                    {"base increment", 0, 100},
};
const LevelRange kItemChance = {"item chance", 0, 100};
const LevelRange kTileWeight = {"tile weight", -1000000, 1000000};

// Stores running totals, leaving out kinds without a positive weight. Weights of 3 for kind 0, 5
// for kind 2 and -1 for kind 4 give the ends 3 and 8. The totals strictly rise, which the binary
// search in At needs.
TileBag::TileBag(const std::map<int, int>& weights) {
    int64_t end = 0;
    for (auto [kind, weight] : weights) {
        if (weight <= 0) continue;
        end += weight;
        ends_.emplace_back(end, kind);
    }
}

// Finds the first end above the ticket: with ends 3 and 8, tickets 0 to 2 fall to the first kind
// and 3 to 7 to the second. The ticket must be below the last end, and the bag not empty, because
// the result is dereferenced unchecked.
int TileBag::At(int64_t ticket) const {
    auto owner = std::upper_bound(ends_.begin(), ends_.end(), ticket,
                                  [](int64_t t, const std::pair<int64_t, int>& e) { return t < e.first; });
    return owner->second;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes a line too, so "a\nb\n" gives three lines, the last one
        // empty, and an empty text gives one.
        if (i == text.size() || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Each separator starts a new value, so neighbouring ones leave an empty value between them and
// later positions keep their meaning: "5", two spaces and "3" put the 3 at position 2.
std::vector<std::string> SplitValues(std::string_view line) {
    std::vector<std::string> values(1);
    for (char c : line) {
        if (IsWhiteSpace(c))
            values.emplace_back();
        else
            values.back() += c;
    }
    return values;
}

// A value as the game's file reader takes it: one leading plus sign is allowed.
std::optional<int32_t> ParseInt32(std::string_view value) {
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    return engine::ParseNumber<int32_t>(value);
}

LevelFileResult ParseLevelFile(std::string_view text, const std::string& path) {
    LevelFileResult result;
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 3) {
        result.error = path + ": " + std::to_string(lines.size()) + " line(s), a level needs three";
        return result;
    }

    LevelFile level;
    std::vector<std::string> first = SplitValues(lines[0]);
    if (first.size() < 8) {
        // The number of values found is also the index of the first missing one: six values name
        // entry 6, "item passes".
        result.error = Where(path, 1) + std::to_string(first.size()) + " value(s), eight are needed (" +
                       kLevelLineOne[first.size()].name + " is missing)";
        return result;
    }
    // The order must match kLevelLineOne, since one index picks the value, its range and its
    // field. Values after the eighth are ignored.
    int* fields[8] = {&level.indexRescue,        &level.total,             &level.numberRow,
                      &level.numberWeapon,       &level.indexTileGenerator, &level.numberMovingStart,
                      &level.numberGeneratorItem, &level.numberAddIndexWhenRow};
    for (std::size_t i = 0; i < 8; ++i) {
        if (auto error = ReadValue(first[i], path, 1, i, kLevelLineOne[i], *fields[i])) {
            result.error = *error;
            return result;
        }
    }
    // Ten rows hold 70 tiles, so a count of 71 is refused.
    if (static_cast<int64_t>(level.total) > static_cast<int64_t>(kColumns) * level.numberRow) {
        result.error = Where(path, 1) + "value 2 \"" + first[1] + "\": " + std::to_string(level.total) +
                       " tiles do not fit on " + std::to_string(level.numberRow) + " rows of 7";
        return result;
    }

    if (auto error = ReadKindMap(lines[1], path, 2, kItemChance, kItemKinds, level.dictionaryItem)) {
        result.error = *error;
        return result;
    }
    if (auto error = ReadKindMap(lines[2], path, 3, kTileWeight, kMaxTileKinds, level.tileWeights)) {
        result.error = *error;
        return result;
    }
    level.check_Exist_TileMoving = level.tileWeights.contains(9);
    // A level without tiles needs no weights, so its third line may be empty.
    if (level.total > 0 && level.Bag().Weight() == 0) {
        result.error = Where(path, 3) + "no tile kind has a positive weight, but the level has " +
                       std::to_string(level.total) + " tiles to draw";
        return result;
    }
    // The level is handed over only here, so a refused file leaves result.level unset.
    result.level = std::move(level);
    return result;
}

}  // namespace tarrow
