/*
 * Draws a level's rows in advance, feeds them onto a seven-column board and moves that board as
 * turns end. GetLevel checks the level text and SetData pushes the drawn rows on stackData;
 * BeginMap and OnEndTurn then pop them through BringInNextRow, InitData and MovingMap, each
 * coroutine starting the next. The key of dictionaryMap is a tile's logical cell, and indexRowMap
 * ties those keys to world heights, so it may change only together with the board's position, in
 * Land. Call ResetMap before loading another level: GetLevel adds to the items, rows and
 * moving-tile flag already there.
 */
#include "board/MapLevel.h"

#include "board/Item.h"
#include "board/ItemRotate.h"
#include "board/ItemStyle.h"
#include "board/Tile.h"
#include "board/Tile_Half.h"
#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameLayers.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "core/SpriteLibrary.h"
#include "level_play/GameLevel.h"
#include "level_play/GuideController.h"
#include "platform/log/Assert.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "shooting/Player.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarrow {

using engine::GameObject;
using engine::Random;
using engine::Ref;
using engine::Vector3;
using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

namespace {
// A move ends when less than this is left of the way; the board is then put exactly on its target.
constexpr float kMoveSnap = 0.05f;
// Applied once per frame without deltaTime, so a move takes a number of frames, not a time: one
// pitch of 1.34 needs 21, as 1.34 × 0.85^21 is about 0.044, the first remainder below kMoveSnap.
constexpr float kMoveFactor = 0.15f;
constexpr float kRowGrowSpeed = 4;
constexpr float kSpawnGrowSpeed = 2;
constexpr float kBlastRadius = 1.8384775f;
constexpr int kKindsSpawned = 6;  // spawned tiles are plain: kinds 0 to 5
// The side neighbours of a cell, in the order they are tried.
constexpr Node kSides[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// Empty references are skipped, because the coroutines keep calling this over several frames and
// an object may be gone by then.
void SetScale(const std::vector<Ref<GameObject>>& objects, float s) {
    for (const Ref<GameObject>& object : objects)
        if (object) object->transform().SetLocalScale({s, s, 1});
}

void PlaySound(engine::AudioSource* source, const std::string& name) {
    if (AudioManager* manager = AudioManager::Instance()) manager->Play(source, name);
}

// The kinds of a level file reach this lookup only after KindOutsideTable has compared them with
// the same table.
const ParamTile& TileParams(int kind) {
    const LevelController* controller = LevelController::Instance();
    ENGINE_ASSERT(controller, "the board reads tile data from the level controller of its scene");
    return controller->dataTile.listParamTile.at(kind);
}
}  // namespace

// listeners_ holds the addresses of the three callback members, so they are filled in before
// Register puts them on the bus.
void MapLevel::Awake() {
    audio = GetComponent<engine::AudioSource>();
    CreatePlayer();
    Ac_OnEndTurn = {this, &MapLevel::OnEndTurn};
    Ac_OnMovingMap_Up = {this, &MapLevel::OnMovingMap_UpEvent};
    Ac_Complete = {this, &MapLevel::OnComplete};
    listeners_.Register();
}

void MapLevel::OnDestroy() {
    listeners_.Remove();
}

// indexPlay counts from 0 and the templates from 1, so index 0 loads "Prefabs/Player1". When the
// template is missing, player stays empty, which is why BeginMap tests it.
void MapLevel::CreatePlayer() {
    const std::string path = "Prefabs/Player" + std::to_string(LevelController::indexPlay + 1);
    Ref<GameObject> object = engine::Resources::Instantiate(path, transformPlay.get());
    if (!object) return;
    object->transform().SetPosition({0, PlayField::kGunY, 0});
    object->transform().SetAngle(0);
    player = object->GetComponent<Player>();
    if (player) player->Init();
}

void MapLevel::BeginMap() {
    if (player) player->InitWhenPlayGame();
    // Set before the coroutine starts, because each row that comes in counts this down and the
    // moves read what is left.
    numberMoving = numberMovingStart;
    StartCoroutine(InitArrData(numberMovingStart));
    if (GuideController* guides = GuideController::Instance())
        guides->Init();
    else
        GameLevel::gameState = GameState::GamePlay;  // a scene without guides plays every level at once
}

// The stack is tested on both sides of the wait: before it, so that no second is spent on a row
// that does not exist, and after it, because rows may have been popped meanwhile. The 2 passed on
// only has to be nonzero; InitData replaces it with numberMoving.
engine::Routine MapLevel::InitArrData(int number) {
    for (int i = 0; i < number; ++i) {
        if (stackData.empty()) co_return;
        co_await engine::WaitForSeconds(i == 0 ? 0.f : 1.f);
        if (stackData.empty()) co_return;
        BringInNextRow(2);
    }
}

// The stack must hold a row; both callers test that first.
void MapLevel::BringInNextRow(int NumberMoving) {
    std::vector<int> row = std::move(stackData.top());
    stackData.pop();
    // A row drawn empty is still a row of its entry: counted, so the entry ends and the gun opens, and
    // raising the base, as the score target assumed when the rows were drawn.
    if (row.empty()) {
        // Done here because InitData does no counting for an empty list, which OnEndTurn also uses
        // to ask for a move without a row. It must precede the start of InitData, which reads
        // numberMoving to choose the kind of move.
        numberMoving -= 1;
        indexTileGenerator += numberAddIndexWhenRow;
    }
    StartCoroutine(InitData(std::move(row), NumberMoving));
}

// With the default grid, column 3 gives -4.02 + 3 × 1.34 = 0, the middle of the board.
Vector3 MapLevel::EntryPosition(int column) const {
    return {vtStart.x + column * sizeTile + column * sizeGap, vtStart.y, 0};
}

// Rows count upwards, so the entry row has the highest Y. A cell two rows below it lies at 4.72 -
// 2 × 1.34 = 2.04, whatever indexRowMap has grown to.
Vector3 MapLevel::PositionNode(Node node) const {
    return {vtStart.x + node.X * Pitch(), vtStart.y - Pitch() * (indexRowMap - node.Y), 0};
}

// As a child of the board the object travels with its moves. It starts at scale 0, so the caller
// must grow it, either through newObjects or with ScaleObject.
void MapLevel::PutOnBoard(Node node, GameObject& object, Objects& newObjects) {
    dictionaryMap[node] = &object;
    object.transform().SetParent(&transform(), true);
    object.transform().SetLocalScale({0, 0, 1});
    newObjects.push_back(&object);
}

void MapLevel::PlaceTile(int kind, int column, Objects& newObjects) {
    const Node node(column, indexRowMap);
    ObjectPools* pools = ObjectPools::Instance();
    if (kind == Tile::kHalf) {
        // The upper bound of an integer Range is exclusive, hence the + 1 that lets the last slot
        // be drawn.
        const int slot = Random::Range(ObjectPools::SlotTileHalf0, ObjectPools::SlotTileHalf3 + 1);
        GameObject* object = pools->GetPooledObject(slot, EntryPosition(column), 0);
        object->GetComponent<Tile_Half>()->Init(indexTileGenerator, kind, node, &transform());
        PutOnBoard(node, *object, newObjects);
        return;
    }
    const ParamTile& param = TileParams(kind);
    GameObject* object = pools->GetPooledObject(ObjectPools::SlotTile, EntryPosition(column), 0);
    object->GetComponent<Tile>()->Init(param, indexTileGenerator, kind, node, &transform());
    PutOnBoard(node, *object, newObjects);
}

// Only takes the object from the pool and initialises it; the caller still has to enter it with
// PutOnBoard. An item kind beyond arrSpriteItem gets a null picture.
GameObject* MapLevel::CreateItem(int kind, Node node, Vector3 position) {
    ObjectPools* pools = ObjectPools::Instance();
    if (kind == Item_Rotate) {
        const int slot = Random::Range(ObjectPools::SlotItemRotate0, ObjectPools::SlotItemRotate1 + 1);
        GameObject* object = pools->GetPooledObject(slot, position, 0);
        object->GetComponent<ItemRotate>()->Init(kind, slot, node);
        return object;
    }
    GameObject* object = pools->GetPooledObject(ObjectPools::SlotItem, position, 0);
    const auto sprite = kind < static_cast<int>(arrSpriteItem.size()) ? arrSpriteItem[kind] : nullptr;
    object->GetComponent<Item>()->Init(kind, sprite, node);
    return object;
}

void MapLevel::PlaceItems(std::vector<int>& freeColumns, Objects& newObjects) {
    for (int pass = 0; pass < numberGeneratorItem; ++pass) {
        for (auto [kind, chance] : dictionaryItem) {
            // Leaves only the inner loop; later passes stop here too, since columns are never
            // given back.
            if (freeColumns.empty()) break;
            if (Random::Range(0, 100) > chance) continue;
            const auto at = freeColumns.begin() + Random::Range(0, static_cast<int>(freeColumns.size()));
            GameObject* item = CreateItem(kind, Node(*at, indexRowMap), EntryPosition(*at));
            if (kind == Item_Lasers && Random::Range(0, 100) >= 50) item->transform().SetAngle(90);
            PutOnBoard(Node(*at, indexRowMap), *item, newObjects);
            // Erased last, because the iterator supplies the column for the item's cell and
            // position above.
            freeColumns.erase(at);
        }
    }
}

// The list is taken by value, so the coroutine owns it across its waits. An empty list skips
// placing, growing and counting and goes straight to the move.
engine::Routine MapLevel::InitData(std::vector<int> listData, int NumberMoving) {
    std::vector<int> freeColumns = {0, 1, 2, 3, 4, 5, 6};
    Objects newObjects;
    if (!listData.empty()) {
        for (int kind : listData) {
            if (freeColumns.empty()) break;  // a row never holds more than the board's seven columns
            const auto at = freeColumns.begin() + Random::Range(0, static_cast<int>(freeColumns.size()));
            PlaceTile(kind, *at, newObjects);
            freeColumns.erase(at);
        }
        // Items come after the tiles and share the same list of free columns, so they take only
        // what the tiles left and no cell is filled twice.
        PlaceItems(freeColumns, newObjects);
        float s = 0;
        do {
            s += kRowGrowSpeed * engine::Time::deltaTime();
            SetScale(newObjects, s);
            co_await engine::NextFrame();
        } while (s <= 1);
        // The last step of the loop overshoots 1 by up to a frame's growth, so the exact size is
        // set here.
        SetScale(newObjects, 1);
        numberMoving -= 1;
        // Raised after the whole row is placed, so its tiles share one base. SetData counts the
        // same steps when it works out the score target.
        indexTileGenerator += numberAddIndexWhenRow;
    }
    // Any nonzero argument means a multi-row entry and becomes the rows still due. In an entry of
    // three, the moves get 2, 1 and 0, and 0 lets the last one end the entry.
    if (NumberMoving != 0) NumberMoving = numberMoving;
    StartCoroutine(MovingMap(NumberMoving));
}

// NumberGenerator must be at least 1, as it is compared with 1 only after a tile has been spawned.
// Sides are tried left, below, above, right, and fewer tiles appear when too few sides are free.
void MapLevel::GeneratorTile(int NumberGenerator, GameObject& objectTile) {
    const Tile* source = objectTile.GetComponent<Tile>();
    const Vector3 p0 = objectTile.transform().position();
    // A new tile must stand more than one pitch above the game-over line. Without the scene
    // points, both limits are infinite and exclude nothing.
    const float lowest = pointOverGame ? pointOverGame->position().y + Pitch() : -INFINITY;
    const float highest = pointStartMap ? pointStartMap->position().y : INFINITY;
    // Half the source's default number, rounded down, but at least 1: 5 gives 2, and 0 or 1 gives
    // 1.
    const int base = source->GetNumberDefault() < 2 ? 1 : source->GetNumberDefault() / 2;
    for (Node side : kSides) {
        const Node cell = source->gridPosition + side;
        const float y = p0.y + side.Y * sizeTile + side.Y * sizeGap;
        if (!InBound(cell) || dictionaryMap.contains(cell) || y <= lowest || y >= highest) continue;
        // Measured from where the source stands now, not with PositionNode, which holds only for a
        // board at rest.
        const Vector3 position{p0.x + side.X * sizeTile + side.X * sizeGap, y, 0};
        GameObject* object = ObjectPools::Instance()->GetPooledObject(ObjectPools::SlotTile, position, 0);
        dictionaryMap[cell] = object;
        const int kind = Random::Range(0, kKindsSpawned);
        // A spawned rescue tile was not in the count SetData reported, so it is announced
        // separately.
        if (kind == indexRescue) EventDispatcherExtension::PostEvent(this, EventID::OnAddRescueMax);
        const ParamTile& param = TileParams(kind);
        object->GetComponent<Tile>()->Init(param, base, kind, cell, &transform());
        object->transform().SetLocalScale({0, 0, 1});
        StartCoroutine(ScaleObject(object, kSpawnGrowSpeed));
        if (NumberGenerator == 1) return;
        --NumberGenerator;
    }
}

engine::Routine MapLevel::ScaleObject(Ref<GameObject> objectTile, float timeScale) {
    float s = 0;
    do {
        s += timeScale * engine::Time::deltaTime();
        SetScale({objectTile}, s);
        co_await engine::NextFrame();
    } while (s < 1);
    SetScale({objectTile}, 1);
    // Items grown here, such as a black hole, are not tiles and skip the flash.
    if (objectTile && objectTile->CompareTag(GameLayers::kTile))
        objectTile->GetComponent<Tile>()->SetSpriteHit(0.5f);
}

// With indexRowMap at 7 this covers rows 6 down to 2, at most 35 cells. A key counts as taken even
// when its reference is empty.
std::vector<Node> MapLevel::ListNodeMap() const {
    std::vector<Node> free;
    for (int x = 0; x < kColumns; ++x)
        for (int y = indexRowMap - 1; y >= indexRowMap - 5; --y)
            if (!dictionaryMap.contains(Node(x, y))) free.emplace_back(x, y);
    return free;
}

bool MapLevel::CheckTileInMap() const {
    const auto& children = transform().children();
    return std::any_of(children.begin(), children.end(),
                       [](const engine::Transform* child) { return child->CompareTag(GameLayers::kTile); });
}

// The order of the tests matters: after an upward move the turn only brings the board back, even
// with rows left. The single-row case passes 0, so its move ends the turn whatever numberMoving
// holds.
void MapLevel::OnEndTurn() {
    if (checkMovingUp) {
        checkMovingUp = false;
        StartCoroutine(MovingMap(0));
    } else if (stackData.empty()) {
        if (GameLevel::gameState == GameState::GamePlay) StartCoroutine(InitData({}, 0));
    } else if (CheckTileInMap()) {
        BringInNextRow(0);
    } else {
        numberMoving = 3;
        StartCoroutine(InitArrData(3));
    }
}

engine::Routine MapLevel::MoveBy(int rows) {
    PlaySound(audio.get(), "UpMap");
    const Vector3 start = transform().position();
    const Move move{start - Vector3{0, rows * Pitch(), 0}, rows};
    // Kept in the member as well, so that ResetMap can finish the move after stopping this
    // coroutine.
    move_ = move;
    const float distance = Vector3::Distance(start, move.target);
    // Compares the way covered with the full way: for one pitch the loop runs until 1.34 - 0.05 =
    // 1.29 is covered. Distances carry no sign, so the same test serves moves up and down.
    while (Vector3::Distance(start, transform().position()) < distance - kMoveSnap) {
        transform().SetPosition(Vector3::Lerp(transform().position(), move.target, kMoveFactor));
        co_await engine::NextFrame();
    }
    Land(move);
}

// ResetMap passes the contents of move_ itself, so move_ is cleared only after the last use of the
// argument.
void MapLevel::Land(const Move& move) {
    indexRowMap += move.rows;
    transform().SetPosition(move.target);
    move_.reset();
}

engine::Routine MapLevel::MovingMap(int NumberMoving) {
    co_await StartCoroutine(MoveBy(1));
    CheckObjectMap_Down_Bottom();
    // The stack is tested too, since it may run out before the entry does: with two rows left for
    // an entry of three, the second move gets 1 but must still post the event.
    if (NumberMoving > 0 && !stackData.empty()) co_return;  // another row of this entry is on its way
    co_await engine::WaitForSeconds(0.1f);
    EventDispatcherExtension::PostEvent(this, EventID::OnEndMovingMap);
}

engine::Routine MapLevel::MovingMap_Up() {
    co_await StartCoroutine(MoveBy(-1));
    EventDispatcherExtension::PostEvent(this, EventID::OnEndMovingMap);
}

void MapLevel::CheckObjectMap_Down_Bottom() {
    const float line = pointOverGame ? pointOverGame->position().y : -INFINITY;
    bool warned = false;
    std::vector<Node> dropped;
    for (const auto& [node, object] : dictionaryMap) {
        if (!object) continue;
        const float y = object->transform().position().y;
        if (object->CompareTag(GameLayers::kTile) && y <= line + Pitch() && !warned) {
            warned = true;
            PlaySound(audio.get(), "Warning");
            if (warning) warning->SetActive(true);
        }
        if (y > line) continue;
        if (!object->CompareTag(GameLayers::kItem)) {
            // Anything on the line that is not tagged as an item ends the level, and the return
            // leaves items already collected where they are.
            if (GameLevel* level = GameLevel::Instance()) level->GameOver();
            return;
        }
        dropped.push_back(node);
    }
    for (Node node : dropped) {
        // Holds its own reference, because the erase destroys the one in the table. The erase
        // waits for this second loop since it would invalidate the iterator of the walk above.
        Ref<GameObject> item = dictionaryMap[node];
        dictionaryMap.erase(node);
        ObjectPools::Instance()->Deactivate(*item);
    }
}

void MapLevel::OnMovingMap_UpEvent(const EventFramework::EventParam& param) {
    OnMovingMap_Up(param.AsObject<GameObject>());
}

// Tiles near the blast break before the board starts to move, while their positions still match
// the blast's. A null object skips the blast but still moves the board. The flag makes the next
// OnEndTurn undo the move, so indexRowMap goes down 1 and back up 1.
void MapLevel::OnMovingMap_Up(GameObject* objectBoomb52) {
    if (objectBoomb52) DeactivateTilesNear(objectBoomb52->transform().position());
    checkMovingUp = true;
    StartCoroutine(MovingMap_Up());
}

void MapLevel::DeactivateTilesNear(engine::Vector2 centre) {
    // Collected first: a breaking tile takes its key out of the table being walked.
    for (Tile* tile : TilesOnBoard())
        if (engine::Vector2::Distance(tile->transform().position(), centre) < kBlastRadius)
            tile->DeactivateObject();
}

std::vector<Tile*> MapLevel::TilesOnBoard() const {
    std::vector<Tile*> tiles;
    for (const auto& [node, object] : dictionaryMap)
        if (object && object->CompareTag(GameLayers::kTile))
            if (Tile* tile = object->GetComponent<Tile>()) tiles.push_back(tile);
    return tiles;
}

void MapLevel::OnComplete() {
    for (Tile* tile : TilesOnBoard()) tile->DeactivateObject_Complete();
}

void MapLevel::ResetMap() {
    // The last level's rows, moves and growths end with it; a move under way lands, so the board
    // stays on its grid.
    StopAllCoroutines();
    // Must follow StopAllCoroutines, or MoveBy would go on moving a board that has already landed.
    // Board position and indexRowMap are not set back to their start; they stay in step, which is
    // all PositionNode needs.
    if (move_) Land(*move_);
    // An object going back to the pool may take its own key out; walk a table already set aside.
    const auto objects = std::exchange(dictionaryMap, {});
    ObjectPools* pools = ObjectPools::Instance();
    for (const auto& [node, object] : objects)
        if (object && pools) pools->Deactivate(*object);
    // The board only ever shows the warning; a fresh board starts without it.
    if (warning) warning->SetActive(false);
    check_Exist_TileMoving = false;
    dictionaryItem.clear();
    stackData = {};
}

void MapLevel::DeactivateTileBoom(GameObject& objectTile) {
    StartCoroutine(DeactivateBoom(&objectTile));
}

engine::Routine MapLevel::DeactivateBoom(Ref<GameObject> objectTile) {
    // Cell and position are read before the wait, since the object may be back in the pool or
    // moved when it ends.
    const Node bomb = objectTile->GetComponent<Tile>()->gridPosition;
    const engine::Vector2 bombPosition = objectTile->transform().position();
    co_await engine::WaitForSeconds(0.1f);
    std::vector<Node> moving;
    // A moving tile may stand away from the cell of its key, so all three rows around the bomb are
    // searched, not just the side cells.
    if (check_Exist_TileMoving)
        for (int y = bomb.Y - 1; y <= bomb.Y + 1; ++y)
            for (int x = 0; x < kColumns; ++x)
                if (Tile* tile = TileAt(Node(x, y)); tile && tile->indexTile == Tile::kMoving)
                    moving.emplace_back(x, y);
    for (Node side : kSides) {
        const Node cell = bomb + side;
        if (std::find(moving.begin(), moving.end(), cell) != moving.end()) continue;
        if (Tile* tile = TileAt(cell)) tile->DeactivateObject();
    }
    // Each cell is looked up again, because the breaks above may have emptied it. The reach is 1.3
    // × 3 × 0.5 = 1.95, just enough for a diagonal neighbour at about 1.90.
    for (Node cell : moving)
        if (Tile* tile = TileAt(cell); tile && engine::Vector2::Distance(tile->transform().position(),
                                                                         bombPosition) <= sizeTile * 3 * 0.5f)
            tile->DeactivateObject();
    dictionaryMap.erase(bomb);
}

Tile* MapLevel::TileAt(Node node) const {
    // Uses find because operator[] would insert an empty reference, and the cell would then count
    // as taken in ListNodeMap and GeneratorTile.
    auto found = dictionaryMap.find(node);
    if (found == dictionaryMap.end() || !found->second || !found->second->CompareTag(GameLayers::kTile))
        return nullptr;
    return found->second->GetComponent<Tile>();
}

void MapLevel::TelePortTile(GameObject& tileTelePort) {
    // The tile's own key is still in the table here, so its present cell is never among the free
    // ones.
    const std::vector<Node> free = ListNodeMap();
    if (free.empty()) return;  // the five rows below the entry row are full: the tile stays where it is
    const Node cell = free[Random::Range(0, static_cast<int>(free.size()))];
    Tile* tile = tileTelePort.GetComponent<Tile>();
    tileTelePort.transform().SetPosition(PositionNode(cell));
    tileTelePort.transform().SetLocalScale({0, 0, 1});
    StartCoroutine(ScaleObject(&tileTelePort, kSpawnGrowSpeed));
    // The old key is read from gridPosition, so it has to go before gridPosition takes the new
    // cell.
    dictionaryMap.erase(tile->gridPosition);
    dictionaryMap[cell] = &tileTelePort;
    tile->gridPosition = cell;
}

Item* MapLevel::GetPosition_BlackHole(Node node) {
    // The table is unordered, so with several other black holes on the board which one is found
    // follows no rule.
    for (const auto& [cell, object] : dictionaryMap) {
        if (cell == node || !object || !object->CompareTag(GameLayers::kItem)) continue;
        if (Item* item = object->GetComponent<Item>(); item && item->indexItem == Item_BlackHole) return item;
    }
    const std::vector<Node> free = ListNodeMap();
    if (free.empty()) return nullptr;
    const Node cell = free[Random::Range(0, static_cast<int>(free.size()))];
    GameObject* object = CreateItem(Item_BlackHole, cell, PositionNode(cell));
    // Needed only as PutOnBoard's argument; ScaleObject does the growing.
    Objects grown;
    PutOnBoard(cell, *object, grown);
    StartCoroutine(ScaleObject(object, kSpawnGrowSpeed));
    return object->GetComponent<Item>();
}

// Reserves nothing: the cell stays free, and a later call may return it again.
Vector3 MapLevel::GetPositionRandom() const {
    const std::vector<Node> free = ListNodeMap();
    if (free.empty()) return PositionNode(Node(kColumns / 2, indexRowMap - 1));
    return PositionNode(free[Random::Range(0, static_cast<int>(free.size()))]);
}

std::vector<std::string> MapLevel::ReadLevelText() {
    std::optional<std::string> text = engine::Resources::LoadText(strLevel + std::to_string(level));
    return text ? SplitLines(*text) : std::vector<std::string>{};
}

bool MapLevel::Refuse(std::string error) {
    // Not logged here: whoever shows the level (the screen, the script driver, the program) reports it once.
    levelError = std::move(error);
    return false;
}

// Every kind the level can place must be in the tile table, or its tiles would have no picture.
std::string MapLevel::KindOutsideTable(const LevelFile& file) const {
    // Without a controller there is no table to compare with, so the check passes.
    LevelController* controller = LevelController::Instance();
    if (!controller) return {};
    const int kinds = static_cast<int>(controller->dataTile.listParamTile.size());
    const std::string where = strLevel + std::to_string(level);
    // The rescue kind matters only when there are tiles, because SetData puts it in a row whatever
    // its weight.
    if (file.total > 0 && (file.indexRescue < 0 || file.indexRescue >= kinds))
        return where + ", line 1: value 1 \"" + std::to_string(file.indexRescue) + "\": no tile kind " +
               std::to_string(file.indexRescue) + " in the tile table";
    // Kinds without a positive weight are never drawn and may lie beyond the table. Kinds count
    // from 0 and values from 1, so kind 4 is reported as value 5.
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
    if (!text)
        return Refuse(path + ": the level file cannot be read from " +
                      (engine::Resources::assetsRoot() / (path + ".txt")).string());
    arrStr = SplitLines(*text);
    LevelFileResult parsed = ParseLevelFile(*text, path);
    if (!parsed.level) return Refuse(parsed.error);
    LevelFile& file = *parsed.level;
    if (std::string error = KindOutsideTable(file); !error.empty()) return Refuse(error);

    // Nothing but levelError and arrStr has changed up to here, so a refused file leaves the
    // previous level's values and rows in place.
    indexRescue = file.indexRescue;
    total = file.total;
    numberRow = file.numberRow;
    indexTileGenerator = file.indexTileGenerator;
    numberMovingStart = file.numberMovingStart;
    numberGeneratorItem = file.numberGeneratorItem;
    numberAddIndexWhenRow = file.numberAddIndexWhenRow;
    for (auto [kind, chance] : file.dictionaryItem) dictionaryItem[kind] = chance;
    check_Exist_TileMoving = check_Exist_TileMoving || file.check_Exist_TileMoving;
    TileBag bag = file.Bag();
    SetData(bag, file.numberWeapon);
    return true;
}

// numberRow must not be 0, as it divides. With 40 tiles in 10 rows, the average of 4 gives Min 2
// and Addnumber 4; an average of 0 or above 7 uses the entry for 1. No minimum exceeds its
// average, so the remainder in SetData cannot start below 0.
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

// The fraction is dropped: kind 1 with base 7 gives 8.4 and so 8.
int MapLevel::HitNumber(int kind, int base) {
    return static_cast<int>(GetNumber(kind) * static_cast<float>(base));
}

void MapLevel::SetData(TileBag& ListTile, int NumberWeapon) {
    int Min = 0, Addnumber = 0;
    GetNumberMin_Row(Min, Addnumber);
    std::vector<int> counts(numberRow, Min);
    int remainder = total - Min * numberRow;
    // Goes round the rows until every tile is handed out, capping each row at seven. It ends only
    // if total is at most 7 × numberRow, which ParseLevelFile checks. For 25 tiles in 10 rows,
    // each starts with 1 and the other 15 are dealt out, 0 to 3 per visit.
    for (std::size_t i = 0; remainder > 0; i = (i + 1) % counts.size()) {
        int c = engine::Random::Range(0, Addnumber + 1);
        c = std::min(c, kColumns - counts[i]);
        int m = std::min(remainder, c);
        counts[i] += m;
        remainder -= m;
    }

    // Row 0 is pushed first and so enters last; one of its tiles is made a rescue tile, provided
    // it has any.
    const int rescueAt = engine::Random::Range(0, counts[0]);
    LevelTargets result;
    int64_t sum = 0;
    for (int i = 0; i < numberRow; ++i) {
        std::vector<int> row;
        // Predicts indexTileGenerator at the time the row enters. With 3 rows, a start of 10 and a
        // step of 2, row 2 enters first with 10 and row 0 last with 14.
        const int base = indexTileGenerator + numberAddIndexWhenRow * (numberRow - i - 1);
        for (int j = 0; j < counts[i]; ++j) {
            int kind = ListTile.At(engine::Random::Range(0, static_cast<int>(ListTile.Weight())));
            if (i == 0 && j == rescueAt) kind = indexRescue;
            if (kind == indexRescue) ++result.numberRescue;
            sum += HitNumber(kind, base);
            row.push_back(kind);
        }
        stackData.push(std::move(row));
    }
    // The caller's bag is emptied, so another call needs a new one.
    ListTile = {};

    if (LevelController* controller = LevelController::Instance();
        controller && indexRescue >= 0 &&
        indexRescue < static_cast<int>(controller->dataTile.listParamTile.size()))
        result.spriteRescue = SpriteLibrary::Find(controller->dataTile.listParamTile[indexRescue].spriteTile);
    result.numberWeapon = NumberWeapon;
    // The level file's ranges keep this far inside 32 bits; the clamp only guards a board set up by hand.
    result.scoreTarget = static_cast<int>(std::min<int64_t>(int64_t{total} * 10 + sum, INT32_MAX));
    SetParamLevel(result);
}

void MapLevel::SetParamLevel(const LevelTargets& levelTargets) {
    // Stored first, so the targets can still be read from the board when there is no GameLevel to
    // receive them.
    targets = levelTargets;
    if (GameLevel* controller = GameLevel::Instance())
        controller->SetParamLevel(targets.numberRescue, targets.spriteRescue, targets.numberWeapon,
                                  targets.scoreTarget);
}

}  // namespace tarrow
