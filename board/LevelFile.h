// Reading a level's text: the eight level values of line 1, item chances of line 2, tile weights of line 3.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarrow {

// The weighted tile kinds the rows draw from: each kind in ascending order owns as many tickets as its
// weight, so a weight of a million costs one entry, not a million.
class TileBag {
public:
    TileBag() = default;
    // Kinds of weight 0 or below own no ticket.
    explicit TileBag(const std::map<int, int>& weights);
    // The number of tickets: the sum of the positive weights.
    int64_t Weight() const { return ends_.empty() ? 0 : ends_.back().first; }
    // The kind owning `ticket`, 0 <= ticket < Weight().
    int At(int64_t ticket) const;

private:
    std::vector<std::pair<int64_t, int>> ends_;  // (tickets up to and including this kind, kind)
};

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

    // The bag the rows draw from.
    TileBag Bag() const { return TileBag(tileWeights); }
};

// The range a value of line 1 must lie in: far beyond any real level, and small enough that the level's
// score target (tiles × the largest hit number) stays well inside 32 bits.
struct LevelRange {
    const char* name;
    int min;
    int max;
};
// Line 1's eight values in file order.
extern const LevelRange kLevelLineOne[8];
// An item chance (line 2) and a tile weight (line 3); a weight of 0 or below adds nothing to the bag.
extern const LevelRange kItemChance;
extern const LevelRange kTileWeight;
// How many item kinds line 2 and tile kinds line 3 can name.
constexpr int kItemKinds = 8;
constexpr int kMaxTileKinds = 100;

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
// fewer than three lines, fewer than eight values on line 1, a value that does not parse or lies outside
// its range, more tiles than 7 per row can hold, a kind beyond those lines 2 and 3 can name, or no
// positive tile weight while there are tiles to draw.
LevelFileResult ParseLevelFile(std::string_view text, const std::string& path);

}  // namespace tarrow
