// Reading a level's text: the eight level values of line 1, item chances of line 2, tile weights of line 3.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrow {

// What one level file says, before any row is drawn.
struct LevelFile {
    int indexRescue = 0;
    int total = 0;
    int numberRow = 0;
    int numberWeapon = 0;
    int indexTileGenerator = 0;
    int numberMovingStart = 0;
    int numberGeneratorItem = 0;
    int numberAddIndexWhenRow = 0;
    std::map<int, int> dictionaryItem;  // item kind → chance in percent per placement pass
    std::map<int, int> tileWeights;     // tile kind → weight in the bag
    bool check_Exist_TileMoving = false;

    // The bag the rows draw from: each kind in ascending order, as many times as its weight.
    std::vector<int> Bag() const;
};

struct LevelFileResult {
    std::optional<LevelFile> level;
    // Set when the file is refused: one line naming the file, the line and the value.
    std::string error;
};

// Splits the text into lines on line feed; a carriage return stays part of its line.
std::vector<std::string> SplitLines(std::string_view text);
// Splits a line on every white-space character; two separators in a row make an empty value.
std::vector<std::string> SplitValues(std::string_view line);
// A signed 32-bit decimal, optionally signed with + or -; nullopt for anything else.
std::optional<int32_t> ParseInt32(std::string_view value);

// Parses the text of the resource `path` ("Level/Level7"). A file the game cannot play is refused:
// fewer than three lines, fewer than eight values on line 1, a value that does not parse, fewer than one
// row, more tiles than 7 per row can hold, or no positive tile weight while there are tiles to draw.
LevelFileResult ParseLevelFile(std::string_view text, const std::string& path);

}  // namespace tarrow
