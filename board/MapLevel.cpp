#include "board/MapLevel.h"

#include <algorithm>

#include "core/LevelController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace tarrow {
namespace {
constexpr int kColumns = 7;
}

std::vector<std::string> MapLevel::ReadLevelText() {
    std::optional<std::string> text = engine::Resources::LoadText(strLevel + std::to_string(level));
    return text ? SplitLines(*text) : std::vector<std::string>{};
}

bool MapLevel::Refuse(std::string error) {
    levelError = std::move(error);
    engine::Log::Error("level refused: " + levelError);
    return false;
}

// Every kind the level can place must be in the tile table, or its tiles would have no picture.
std::string MapLevel::KindOutsideTable(const LevelFile& file) const {
    LevelController* controller = LevelController::Instance();
    if (!controller) return {};
    const int kinds = static_cast<int>(controller->dataTile.listParamTile.size());
    const std::string where = strLevel + std::to_string(level);
    if (file.total > 0 && (file.indexRescue < 0 || file.indexRescue >= kinds))
        return where + ", line 1: value 1 \"" + std::to_string(file.indexRescue) + "\": no tile kind " +
               std::to_string(file.indexRescue) + " in the tile table";
    for (auto [kind, weight] : file.tileWeights)
        if (weight > 0 && kind >= kinds)
            return where + ", line 3: value " + std::to_string(kind + 1) + " weights tile kind " +
                   std::to_string(kind) + ", which the tile table does not have";
    return {};
}

bool MapLevel::GetLevel() {
    levelError.clear();
    const std::string path = strLevel + std::to_string(level);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return Refuse(path + ": the level file cannot be read from " +
                             (engine::Resources::assetsRoot() / (path + ".txt")).string());
    arrStr = SplitLines(*text);
    LevelFileResult parsed = ParseLevelFile(*text, path);
    if (!parsed.level) return Refuse(parsed.error);
    LevelFile& file = *parsed.level;
    if (std::string error = KindOutsideTable(file); !error.empty()) return Refuse(error);

    indexRescue = file.indexRescue;
    total = file.total;
    numberRow = file.numberRow;
    indexTileGenerator = file.indexTileGenerator;
    numberMovingStart = file.numberMovingStart;
    numberGeneratorItem = file.numberGeneratorItem;
    numberAddIndexWhenRow = file.numberAddIndexWhenRow;
    for (auto [kind, chance] : file.dictionaryItem) dictionaryItem[kind] = chance;
    check_Exist_TileMoving = check_Exist_TileMoving || file.check_Exist_TileMoving;
    std::vector<int> bag = file.Bag();
    SetData(bag, file.numberWeapon);
    return true;
}

void MapLevel::GetNumberMin_Row(int& Min, int& Addnumber) const {
    static constexpr int kMin[8] = {0, 0, 1, 1, 2, 3, 3, 7};
    static constexpr int kAdd[8] = {2, 2, 3, 4, 4, 4, 4, 0};
    const int a = total / numberRow;
    const int row = (a < 1 || a > 7) ? 1 : a;
    Min = kMin[row];
    Addnumber = kAdd[row];
}

float MapLevel::GetNumber(int Index) {
    static constexpr float kMultiplier[6] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};
    return (Index >= 0 && Index < 6) ? kMultiplier[Index] : 1.5f;
}

int MapLevel::HitNumber(int kind, int base) {
    return static_cast<int>(GetNumber(kind) * static_cast<float>(base));
}

void MapLevel::SetData(std::vector<int>& ListTile, int NumberWeapon) {
    int Min = 0, Addnumber = 0;
    GetNumberMin_Row(Min, Addnumber);
    std::vector<int> counts(numberRow, Min);
    int remainder = total - Min * numberRow;
    for (std::size_t i = 0; remainder > 0; i = (i + 1) % counts.size()) {
        int c = engine::Random::Range(0, Addnumber + 1);
        c = std::min(c, kColumns - counts[i]);
        int m = std::min(remainder, c);
        counts[i] += m;
        remainder -= m;
    }

    const int rescueAt = engine::Random::Range(0, counts[0]);
    LevelTargets result;
    int sum = 0;
    for (int i = 0; i < numberRow; ++i) {
        std::vector<int> row;
        const int base = indexTileGenerator + numberAddIndexWhenRow * (numberRow - i - 1);
        for (int j = 0; j < counts[i]; ++j) {
            int kind = ListTile[engine::Random::Range(0, static_cast<int>(ListTile.size()))];
            if (i == 0 && j == rescueAt) kind = indexRescue;
            if (kind == indexRescue) ++result.numberRescue;
            sum += HitNumber(kind, base);
            row.push_back(kind);
        }
        stackData.push(std::move(row));
    }
    ListTile.clear();

    if (LevelController* controller = LevelController::Instance();
        controller && indexRescue >= 0 && indexRescue < static_cast<int>(controller->dataTile.listParamTile.size()))
        result.spriteRescue = controller->dataTile.listParamTile[indexRescue].spriteTile;
    result.numberWeapon = NumberWeapon;
    result.scoreTarget = total * 10 + sum;
    SetParamLevel(result);
}

void MapLevel::SetParamLevel(const LevelTargets& levelTargets) {
    targets = levelTargets;
    if (onSetParamLevel) onSetParamLevel(targets);
}

}  // namespace tarrow
