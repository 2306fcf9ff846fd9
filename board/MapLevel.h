// The board controller: the level's file and its pre-drawn rows, the grid of seven columns, rows entering
// at the top, the board's moves after each turn, game over, the completion sweep and the reset.
#pragma once

#include "board/LevelFile.h"
#include "board/Node.h"
#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/EventParam.h"
#include "core/ListenerTable.h"
#include "core/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarrow {

class Item;
class Player;
class Tile;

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
    // The last targets handed to the level controller.
    LevelTargets targets;

    // Grid: column 0 of the entry row, the tile size and the gap; the pitch is sizeTile + sizeGap.
    engine::Vector2 vtStart{-4.02f, 4.72f};
    float sizeTile = 1.3f;
    float sizeGap = 0.04f;
    // A tile's collision size, read by the balls near moving and teleporting tiles.
    float sizeColliderTile = 1.34f;
    // What stands in each cell: a tile, a half tile, an item or a rotate item; one object per cell.
    // Whoever takes an object off the board removes its key.
    std::unordered_map<Node, engine::Ref<engine::GameObject>> dictionaryMap;
    // Row coordinate of the next entering row: +1 after every move down, -1 after every move up.
    int indexRowMap = 0;
    // Rows still to come in the current multi-row entry.
    int numberMoving = 0;
    // Set when the board has moved up: the next end of turn only moves it back down.
    bool checkMovingUp = false;

    // Scene values.
    engine::Ref<engine::Transform> transformPlay;                // parent of the player
    std::vector<std::shared_ptr<engine::Sprite>> arrSpriteItem;  // item pictures by item kind 0 to 7
    engine::Ref<engine::Transform> pointOverGame;                // its y is the game-over line
    engine::Ref<engine::Transform> pointStartMap;                // its y bounds spawned tiles from above
    engine::Ref<engine::GameObject> warning;                     // shown when a tile nears the line
    engine::Ref<engine::AudioSource> audio;                      // the board's own source
    // The player made when the board was created; empty when its template is missing.
    engine::Ref<Player> player;

    EventFramework::EventCallback Ac_OnEndTurn, Ac_OnMovingMap_Up, Ac_Complete;

    // Reads and generates the current level; false, with levelError set, when it is refused.
    bool InitMap() { return GetLevel(); }
    bool GetLevel();
    // The resource's text split into lines; empty when it cannot be read.
    std::vector<std::string> ReadLevelText();
    void GetParamLevel() { arrStr = ReadLevelText(); }
    // Draws the rows from `ListTile` (the bag), pushes them on stackData and reports the targets.
    void SetData(TileBag& ListTile, int NumberWeapon);
    // Tiles every row starts with and the most added per visit, by tiles per row.
    void GetNumberMin_Row(int& Min, int& Addnumber) const;
    // The hit-number multiplier of a tile kind.
    static float GetNumber(int Index);
    // trunc(base × multiplier) in single precision, as every tile computes its number.
    static int HitNumber(int kind, int base);

    // Starts play of the loaded level: the player's balls, the first rows one second apart.
    void BeginMap();
    // Brings in up to `number` rows, one second apart, each followed by a move.
    engine::Routine InitArrData(int number);
    // Brings in one row of tile kinds (none when empty), grows it, then moves the board down.
    engine::Routine InitData(std::vector<int> listData, int NumberMoving);
    // Pops the next generated row and brings it in with InitData.
    void BringInNextRow(int NumberMoving);
    // Spawns up to `NumberGenerator` plain tiles in the free side cells of `objectTile`.
    void GeneratorTile(int NumberGenerator, engine::GameObject& objectTile);
    // Grows `objectTile` from nothing to full size at `timeScale` per second; a tile then flashes.
    engine::Routine ScaleObject(engine::Ref<engine::GameObject> objectTile, float timeScale);
    // The free cells of the five rows below the entry row, column by column, top row first.
    std::vector<Node> ListNodeMap() const;
    // True when a tile stands on the board (tiles on the board are its direct children).
    bool CheckTileInMap() const;
    // True for a column of the board; the row plays no part.
    static bool InBound(Node node) { return node.X >= 0 && node.X < kColumns; }
    // World position of cell `node` with the board at rest.
    engine::Vector3 PositionNode(Node node) const;

    // The board's end-of-turn reaction: the next row, three rows on an empty board, or only a move.
    void OnEndTurn();
    // Moves the board down one pitch; the last move of an entry posts OnEndMovingMap.
    engine::Routine MovingMap(int NumberMoving);
    // Moves the board up one pitch and posts OnEndMovingMap.
    engine::Routine MovingMap_Up();
    // The bomb projectile: breaks the tiles near the blast, then moves the board up.
    void OnMovingMap_Up(engine::GameObject* objectBoomb52);
    // A skill's blast: every tile of the board closer than 1.8384775 to `centre` breaks, whatever its number.
    void DeactivateTilesNear(engine::Vector2 centre);
    // After a move down: the warning, game over for a tile on the line, items on the line dropped.
    void CheckObjectMap_Down_Bottom();
    // The level is complete: every tile on the board breaks; items stay.
    void OnComplete();
    // Returns every object of the board to the pool and forgets the level's rows and items.
    void ResetMap();

    // Kind-8 tiles: starts DeactivateBoom for the bomb that broke.
    void DeactivateTileBoom(engine::GameObject& objectTile);
    // After 0.1 s the tiles of the bomb's side cells break (moving tiles: those within 1.95 of it, by
    // where they are now); then the bomb's own key goes.
    engine::Routine DeactivateBoom(engine::Ref<engine::GameObject> objectTile);
    // Kind-10 tiles: jump to a random free cell and grow there.
    void TelePortTile(engine::GameObject& tileTelePort);
    // World position of a random free cell of ListNodeMap; the middle of the top row when none is free.
    engine::Vector3 GetPositionRandom() const;
    // The black hole a ball entering the one at `node` leaves through: the first other one on the board,
    // else a new one grown in a free cell; null when there is no free cell for it.
    Item* GetPosition_BlackHole(Node node);

    static constexpr int kColumns = 7;

protected:
    // Takes its source, creates the player and registers the bus callbacks.
    void Awake() override;
    // Removes the bus callbacks.
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnEndTurn, &Ac_OnEndTurn},
                                             {EventFramework::EventID::OnMovingMap_Up, &Ac_OnMovingMap_Up},
                                             {EventFramework::EventID::OnComplete, &Ac_Complete}};
    void OnMovingMap_UpEvent(const EventFramework::EventParam& param);
    float Pitch() const { return sizeTile + sizeGap; }
    using Objects = std::vector<engine::Ref<engine::GameObject>>;
    void CreatePlayer();
    engine::Vector3 EntryPosition(int column) const;
    void PutOnBoard(Node node, engine::GameObject& object, Objects& newObjects);
    void PlaceTile(int kind, int column, Objects& newObjects);
    engine::GameObject* CreateItem(int kind, Node node, engine::Vector3 position);
    void PlaceItems(std::vector<int>& freeColumns, Objects& newObjects);
    std::vector<Tile*> TilesOnBoard() const;
    Tile* TileAt(Node node) const;
    // A move of the board under way: where it ends and the rows it adds to indexRowMap.
    struct Move {
        engine::Vector3 target;
        int rows = 0;
    };
    std::optional<Move> move_;
    // Moves the board `rows` pitches down (up when negative), 15 % of the remaining way per frame, then
    // lands it.
    engine::Routine MoveBy(int rows);
    // Puts the board exactly on the move's target and counts its rows.
    void Land(const Move& move);
    void SetParamLevel(const LevelTargets& levelTargets);
    bool Refuse(std::string error);
    std::string KindOutsideTable(const LevelFile& file) const;
};

}  // namespace tarrow
