#include "board/LevelFile.h"

#include "platform/text/ParseNumber.h"

namespace tarrow {
namespace {

constexpr int kColumns = 7;
const char* const kLineOneNames[8] = {"rescue tile kind", "tile count",     "row count",       "number of balls",
                                      "base hit number",  "rows at start",  "item passes",     "base increment"};

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Where(const std::string& path, int line) { return path + ", line " + std::to_string(line) + ": "; }

std::string NotANumber(const std::string& path, int line, std::size_t position, const std::string& value) {
    return Where(path, line) + "value " + std::to_string(position + 1) + " \"" + value +
           "\" is not a whole number";
}

// Line 2 or 3: position k belongs to kind k; empty and exactly "0" mean the kind does not occur.
std::optional<std::string> ReadKindMap(const std::string& line, const std::string& path, int lineNumber,
                                       std::map<int, int>& out) {
    std::vector<std::string> values = SplitValues(line);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k].empty() || values[k] == "0") continue;
        std::optional<int32_t> v = ParseInt32(values[k]);
        if (!v) return NotANumber(path, lineNumber, k, values[k]);
        out[static_cast<int>(k)] = *v;
    }
    return std::nullopt;
}

}  // namespace

std::vector<int> LevelFile::Bag() const {
    std::vector<int> bag;
    for (auto [kind, weight] : tileWeights)
        for (int i = 0; i < weight; ++i) bag.push_back(kind);
    return bag;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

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
        result.error = Where(path, 1) + std::to_string(first.size()) + " value(s), eight are needed (" +
                       kLineOneNames[first.size()] + " is missing)";
        return result;
    }
    int* fields[8] = {&level.indexRescue,        &level.total,             &level.numberRow,
                      &level.numberWeapon,       &level.indexTileGenerator, &level.numberMovingStart,
                      &level.numberGeneratorItem, &level.numberAddIndexWhenRow};
    for (std::size_t i = 0; i < 8; ++i) {
        std::optional<int32_t> v = ParseInt32(first[i]);
        if (!v) {
            result.error = NotANumber(path, 1, i, first[i]) + " (" + kLineOneNames[i] + ")";
            return result;
        }
        *fields[i] = *v;
    }
    if (level.numberRow < 1) {
        result.error = Where(path, 1) + "value 3 \"" + first[2] + "\": a level needs at least one row";
        return result;
    }
    if (static_cast<int64_t>(level.total) > static_cast<int64_t>(kColumns) * level.numberRow) {
        result.error = Where(path, 1) + "value 2 \"" + first[1] + "\": " + std::to_string(level.total) +
                       " tiles do not fit on " + std::to_string(level.numberRow) + " rows of 7";
        return result;
    }

    if (auto error = ReadKindMap(lines[1], path, 2, level.dictionaryItem)) {
        result.error = *error;
        return result;
    }
    if (auto error = ReadKindMap(lines[2], path, 3, level.tileWeights)) {
        result.error = *error;
        return result;
    }
    level.check_Exist_TileMoving = level.tileWeights.contains(9);
    bool anyWeight = false;
    for (auto [kind, weight] : level.tileWeights) anyWeight = anyWeight || weight > 0;
    if (level.total > 0 && !anyWeight) {
        result.error = Where(path, 3) + "no tile kind has a positive weight, but the level has " +
                       std::to_string(level.total) + " tiles to draw";
        return result;
    }
    result.level = std::move(level);
    return result;
}

}  // namespace tarrow
