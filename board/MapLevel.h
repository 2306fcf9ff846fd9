// The board controller. Today: reading the level's file and drawing, up front, every row it will feed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "board/LevelFile.h"
#include "core/Singleton.h"
#include "platform/render/Sprite.h"

namespace tarrow {

// What the generated level hands to the level controller.
struct LevelTargets {
    int numberRescue = 0;
    std::shared_ptr<engine::Sprite> spriteRescue;
    int numberWeapon = 0;
    int scoreTarget = 0;
};

class MapLevel : public Singleton<MapLevel> {
public:
    // Tile kind of the rescue tiles; -10 until a level is read, so it matches no kind.
    static inline int indexRescue = -10;
    static inline int numberRow = 0;

    const std::string strLevel = "Level/Level";
    // The level to read, as the level controller holds it (levels count from 1).
    int level = 1;
    std::vector<std::string> arrStr;
    int total = 0;
    int indexTileGenerator = 0;
    int numberMovingStart = 0;
    int numberGeneratorItem = 0;
    int numberAddIndexWhenRow = 1;
    std::map<int, int> dictionaryItem;
    bool check_Exist_TileMoving = false;
    // Pre-generated rows, each the tile kinds of one row; the last pushed enters the board first.
    std::stack<std::vector<int>> stackData;

    // Set when the last level could not be read: one line naming the file, the line and the value.
    std::string levelError;
    LevelTargets targets;
    // Receives SetParamLevel; the level controller connects itself here.
    std::function<void(const LevelTargets&)> onSetParamLevel;

    // Reads and generates the current level; false (and levelError set, logged) when it is refused.
    bool InitMap() { return GetLevel(); }
    bool GetLevel();
    // The resource's text split into lines; empty when it cannot be read.
    std::vector<std::string> ReadLevelText();
    void GetParamLevel() { arrStr = ReadLevelText(); }
    // Draws the rows from `ListTile` (the bag), pushes them on stackData and reports the targets.
    void SetData(std::vector<int>& ListTile, int NumberWeapon);
    // Tiles every row starts with and the most added per visit, by tiles per row.
    void GetNumberMin_Row(int& Min, int& Addnumber) const;
    // The hit-number multiplier of a tile kind.
    static float GetNumber(int Index);
    // trunc(base × multiplier) in single precision, as every tile computes its number.
    static int HitNumber(int kind, int base);

private:
    void SetParamLevel(const LevelTargets& levelTargets);
    bool Refuse(std::string error);
    std::string KindOutsideTable(const LevelFile& file) const;
};

}  // namespace tarrow
