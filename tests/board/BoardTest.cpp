// The board's grid: the cell key, the gun made with the board, rows entering with their items, tiles
// spawned beside special tiles, and the free cells and tiles the other parts of the game ask about.
#include "board/BoardFixture.h"
#include "board/ItemStyle.h"
#include "core/PlayField.h"

#include <unordered_set>

using namespace boardtest;
using tarrow::LevelController;

namespace {

// Matches on the key in dictionaryMap, not on where the object stands, so a row is found even
// while it is still moving. The order is that of the map's iteration, so callers must not take it
// for column order.
std::vector<GameObject*> Row(MapLevel& map, int y) {
    std::vector<GameObject*> row;
    for (const auto& [node, object] : map.dictionaryMap)
        if (node.Y == y) row.push_back(object.get());
    return row;
}

}  // namespace

// Sums and differences go coordinate by coordinate: (2, 3) + (-1, 1) gives (1, 4).
TEST(NodeTest, KeysByBothCoordinates) {
    EXPECT_EQ(Node(2, 3) + Node(-1, 1), Node(1, 4));
    EXPECT_EQ(Node(2, 3) - Node(2, 3), Node(0, 0));
    EXPECT_NE(Node(2, 3), Node(3, 2));
    // Every cell of a tall board is its own key: swapped and neighbouring coordinates do not collide.
    std::unordered_set<std::size_t> hashes;
    // Seven columns by eighty rows, half of them with negative numbers, make 560 keys. The set
    // drops equal hashes, so a size below 560 means that two cells collided.
    for (int x = 0; x < 7; ++x)
        for (int y = -40; y < 40; ++y) hashes.insert(std::hash<Node>{}(Node(x, y)));
    EXPECT_EQ(hashes.size(), 7u * 80u);
    // Only the column is bounded, from 0 to 6. Rows pass at -100 and at 100 alike.
    EXPECT_TRUE(MapLevel::InBound(Node(0, -100)));
    EXPECT_TRUE(MapLevel::InBound(Node(6, 100)));
    EXPECT_FALSE(MapLevel::InBound(Node(-1, 0)));
    EXPECT_FALSE(MapLevel::InBound(Node(7, 0)));
}

TEST_F(BoardTest, GunOfTheSelectedSetStandsUnderThePlayObject) {
    ASSERT_EQ(play->transform().childCount(), 1);
    engine::Transform* gun = play->transform().GetChild(0);
    EXPECT_EQ(gun->position(), engine::Vector3(0, tarrow::PlayField::kGunY, 0));
    EXPECT_EQ(gun->gameObject().name, "Player");
}

TEST_F(BoardTest, RowEntersAtTheTopGrowsThenMovesOneRowDown) {
    map->stackData = {};
    // Kept from before the call, because indexRowMap goes up by one when the move ends and the
    // later lookups still need the number this row entered with.
    const int row = map->indexRowMap;
    map->numberMoving = 1;
    // The coroutine runs up to its first wait inside this call, so the next checks see the row
    // before a single frame has passed.
    map->StartCoroutine(map->InitData({0, 1, 2}, 0));
    ASSERT_EQ(Row(*map, row).size(), 3u) << "the row is on the board within the call";
    for (GameObject* object : Row(*map, row)) {
        EXPECT_LT(object->transform().localScale().x, 0.1f) << "it grows from nothing";
        EXPECT_FLOAT_EQ(object->transform().position().y, map->vtStart.y);
        EXPECT_EQ(object->transform().parent(), &map->transform());
    }
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(map->indexRowMap, row + 1);
    EXPECT_EQ(map->indexTileGenerator, 5) << "the next row is one harder";
    EXPECT_EQ(map->numberMoving, 0);
    for (GameObject* object : Row(*map, row)) {
        const auto cell = object->GetComponent<tarrow::Tile>()->gridPosition;
        EXPECT_EQ(object->transform().localScale(), engine::Vector3(1, 1, 1));
        // PositionNode is asked after the move, when it gives the cell's place on the lowered
        // board. At entry the same objects stood at vtStart.y.
        EXPECT_NEAR(object->transform().position().x, map->PositionNode(cell).x, 1e-4);
        EXPECT_NEAR(object->transform().position().y, map->PositionNode(cell).y, 1e-4);
        const auto* tile = object->GetComponent<tarrow::Tile>();
        // The base was 4 when the row was made and rose to 5 only afterwards, so the hit number
        // has to come from 4 although indexTileGenerator now reads 5.
        EXPECT_EQ(tile->numberDefault, MapLevel::HitNumber(tile->indexTile, 4)) << "built on the row's base";
    }
}

// Each pass tries each listed kind once, and a placed item takes one column. In the last case four
// tiles leave three columns, so of the ten tries of two kinds in five passes only three can land.
// One kind at chance 100 in three passes gives three items in the five columns left by two tiles.
TEST_F(BoardTest, ItemPassesFillOnlyFreeColumns) {
    struct Case {
        const char* what;
        std::vector<int> tiles;
        std::map<int, int> chances;
        int passes;
        int items;
    };
    const Case cases[] = {
        {"a full row leaves no column", {0, 0, 0, 0, 0, 0, 0}, {{1, 100}, {6, 100}}, 3, 0},
        {"no item line places nothing", {0, 0}, {}, 3, 0},
        {"chance 100 places in every pass", {0, 0}, {{6, 100}}, 3, 3},
        {"each kind once per pass", {0, 0}, {{1, 100}, {6, 100}, {7, 100}}, 1, 3},
        {"passes stop when the row is full", {0, 0, 0, 0}, {{1, 100}, {6, 100}}, 5, 3},
    };
    for (const Case& c : cases) {
        // Clears the board of the case before, so that the counts by tag below belong to this case
        // alone.
        map->ResetMap();
        map->dictionaryItem = c.chances;
        map->numberGeneratorItem = c.passes;
        map->StartCoroutine(map->InitData(c.tiles, 0));
        EXPECT_EQ(CountTagged("Item"), c.items) << c.what;
        EXPECT_EQ(CountTagged("Tile"), static_cast<int>(c.tiles.size())) << c.what;
        // The map's keys are unique by nature, so this looks at the gridPosition each object holds
        // itself. An object that was told a column already in use makes insert report false.
        std::unordered_set<int> columns;
        for (GameObject* object : Row(*map, map->indexRowMap)) {
            // Tiles and items keep their cell in different components, so the tag decides which
            // one to ask.
            const Node cell = object->CompareTag("Tile") ? object->GetComponent<tarrow::Tile>()->gridPosition
                                                         : object->GetComponent<tarrow::Item>()->gridPosition;
            EXPECT_EQ(cell.Y, map->indexRowMap);
            EXPECT_TRUE(columns.insert(cell.X).second) << c.what << ": two objects in column " << cell.X;
        }
    }
}

// The cases fit a test of draw <= chance, with draws from 0 to 99. A draw of 0 passes chance 0,
// while 99 fails chance 0 and chance 98 and passes chance 100. An item listed with chance 0 can
// therefore still appear, which is not the same as leaving it out of dictionaryItem.
TEST_F(BoardTest, ChanceZeroStillPlacesOnADrawOfZero) {
    struct Case {
        uint32_t word;
        int chance, items;
    };
    // Every draw gives the low end (0) or the high end (99 for the chance draw).
    for (Case c : {Case{0u, 0, 1}, Case{~0u, 0, 0}, Case{~0u, 100, 1}, Case{~0u, 98, 0}}) {
        map->ResetMap();
        map->dictionaryItem = {{6, c.chance}};
        map->numberGeneratorItem = 1;
        DrawAlways(c.word);
        map->StartCoroutine(map->InitData({0}, 0));
        EXPECT_EQ(CountTagged("Item"), c.items) << "word " << c.word << ", chance " << c.chance;
    }
}

TEST_F(BoardTest, ItemsOfEachKindComeFromTheirSlots) {
    map->arrSpriteItem = {tarrow::Art::Disc(8), tarrow::Art::Disc(9), nullptr, tarrow::Art::Disc(10)};
    map->dictionaryItem = {{2, 100}, {3, 100}};
    map->numberGeneratorItem = 1;
    DrawAlways(~0u);  // the laser's second draw (99) turns it upright
    map->StartCoroutine(map->InitData({0}, 0));
    // Chance 100 passes even on the highest draw of 99, so both kinds land in the single pass.
    ASSERT_EQ(CountTagged("Item"), 2);
    for (GameObject* object : Row(*map, map->indexRowMap)) {
        if (!object->CompareTag("Item")) continue;
        auto* item = object->GetComponent<tarrow::Item>();
        // The row comes in no fixed order and also holds the tile, so each item is checked by its
        // own kind and not by its place in the list.
        if (item->indexItem == tarrow::Item_Rotate) {
            auto* rotate = dynamic_cast<tarrow::ItemRotate*>(item);
            ASSERT_NE(rotate, nullptr);
            EXPECT_EQ(rotate->indexRotate, 6) << "the high end of the slot draw 5 to 6";
        } else {
            EXPECT_EQ(item->indexItem, tarrow::Item_Lasers);
            EXPECT_FLOAT_EQ(object->transform().angle(), 90);
            EXPECT_EQ(item->theSpriteRenderer->sprite, map->arrSpriteItem[tarrow::Item_Lasers]);
        }
    }
}

// With no tiles to bring in, the board still goes down by one step of 1.34, but the bookkeeping of
// a real row is left out: numberMoving stays at 2 and the base stays at 4, where a filled row
// changes both by one.
TEST_F(BoardTest, EmptyRowOnlyMovesTheBoard) {
    map->numberMoving = 2;
    const float y = map->transform().position().y;
    map->StartCoroutine(map->InitData({}, 0));
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(map->numberMoving, 2);
    EXPECT_EQ(map->indexTileGenerator, 4);
    EXPECT_FLOAT_EQ(map->transform().position().y, y - 1.34f);
    EXPECT_TRUE(map->dictionaryMap.empty());
}

// Kind 6 is a half tile. The lowest draw settles both choices: which half slot it comes from and
// which free column it takes, here column 0 at vtStart.x.
TEST_F(BoardTest, HalfTilesComeFromTheFourHalfSlots) {
    DrawAlways(0);
    map->StartCoroutine(map->InitData({6}, 0));
    ASSERT_EQ(CountTagged("Tile"), 1);
    GameObject* object = Row(*map, map->indexRowMap).front();
    EXPECT_NE(object->GetComponent<tarrow::Tile_Half>(), nullptr);
    EXPECT_EQ(object->GetComponent<tarrow::Tile>()->number, MapLevel::HitNumber(6, 4));
    EXPECT_FLOAT_EQ(object->transform().position().x, map->vtStart.x) << "the first free column";
}

// The source has a tile above, a tile below and an item on its right, so only the left cell is
// free. Two tiles are asked for and one is made: the count is an upper limit, and an item blocks a
// cell just as a tile does.
TEST_F(BoardTest, SpawnedTilesTakeOnlyFreeSideCells) {
    const int y = map->indexRowMap - 3;
    tarrow::Tile* source = PutTile(Node(3, y), map->PositionNode(Node(3, y)));
    PutTile(Node(3, y - 1), map->PositionNode(Node(3, y - 1)));
    PutTile(Node(3, y + 1), map->PositionNode(Node(3, y + 1)));
    PutItem(Node(4, y), map->PositionNode(Node(4, y)));
    PutTile(Node(2, y + 1), map->PositionNode(Node(2, y + 1)));  // a diagonal is never a side cell
    const std::size_t before = map->dictionaryMap.size();
    map->GeneratorTile(2, source->gameObject());
    EXPECT_EQ(map->dictionaryMap.size(), before + 1);
    ASSERT_TRUE(map->dictionaryMap.contains(Node(2, y)));
    GameObject* spawned = map->dictionaryMap[Node(2, y)].get();
    EXPECT_NEAR(spawned->transform().position().x, map->PositionNode(Node(2, y)).x, 1e-4);
    EXPECT_EQ(spawned->GetComponent<tarrow::Tile>()->gridPosition, Node(2, y));
    EXPECT_LT(spawned->GetComponent<tarrow::Tile>()->indexTile, 6) << "spawned tiles are plain";
    EXPECT_LT(spawned->transform().localScale().x, 0.1f) << "it grows from nothing";
    // The cell and the position are right at once, but the scale needs some frames to reach 1, and
    // the flash starts only after that.
    ASSERT_TRUE(RunUntil([&] { return spawned->transform().localScale().x == 1; }));
    EXPECT_TRUE(spawned->GetComponent<tarrow::Tile>()->timeHit > 0) << "it flashes once grown";
}

// The half is rounded down and then raised to at least 1: 7 gives 3, 3 gives 1, and 1 would give 0
// but becomes 1.
TEST_F(BoardTest, SpawnedBaseIsHalfTheSourceNumberButAtLeastOne) {
    struct Case {
        int sourceDefault, base;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{7, 3}, Case{10, 5}}) {
        map->ResetMap();
        // Column 0 has no left neighbour, and with the lowest draw the one spawned tile goes to
        // the cell below, which is where the checks look.
        const Node cell(0, map->indexRowMap - 3);
        tarrow::Tile* source = PutTile(cell, map->PositionNode(cell), c.sourceDefault);
        ASSERT_EQ(source->GetNumberDefault(), c.sourceDefault);
        DrawAlways(0);  // kind 0: multiplier 1, so the number is the base
        map->GeneratorTile(1, source->gameObject());
        // Seeding again puts an ordinary sequence in place of the constant draw before the next
        // round.
        engine::Random::Seed(3);
        ASSERT_TRUE(map->dictionaryMap.contains(cell + Node(0, -1)));
        EXPECT_EQ(map->dictionaryMap[cell + Node(0, -1)]->GetComponent<tarrow::Tile>()->number, c.base)
            << "source " << c.sourceDefault;
    }
}

TEST_F(BoardTest, SpawnsStayAboveTheWarningRowAndBelowTheEntryRow) {
    const float pitch = map->sizeTile + map->sizeGap;
    struct Case {
        const char* what;
        float sourceY;
        bool below, above;
    };
    const Case cases[] = {
        {"room both ways", 0, true, true},
        {"the cell below would lie within a pitch of the line", kLine + 2 * pitch - 0.01f, false, true},
        {"the cell below just clears it", kLine + 2 * pitch + 0.01f, true, true},
        {"the cell above would reach the entry limit", kStartMap - pitch + 0.01f, true, false},
    };
    for (const Case& c : cases) {
        map->ResetMap();
        const Node cell(0, 0);
        tarrow::Tile* source = PutTile(cell, {map->vtStart.x, c.sourceY, 0});
        // Fills the right side, and column 0 has no left one, so only the cells above and below
        // remain. Asking for four tiles then fills both wherever the height allows it.
        PutTile(Node(1, 0), {map->vtStart.x + pitch, c.sourceY, 0});
        map->GeneratorTile(4, source->gameObject());
        EXPECT_EQ(map->dictionaryMap.contains(Node(0, -1)), c.below) << c.what;
        EXPECT_EQ(map->dictionaryMap.contains(Node(0, 1)), c.above) << c.what;
    }
}

TEST_F(BoardTest, SpawningTheRescueKindRaisesTheRescueTarget) {
    MapLevel::indexRescue = 0;
    const Node cell(3, map->indexRowMap - 3);
    tarrow::Tile* source = PutTile(cell, map->PositionNode(cell));
    // The lowest draw makes both spawned tiles kind 0, the kind that indexRescue names here, so
    // the target grows by two.
    DrawAlways(0);
    map->GeneratorTile(2, source->gameObject());
    EXPECT_EQ(Posted(EventID::OnAddRescueMax), 2);
    // indexRescue is static and outlives this test, so it goes back to a value that no tile kind
    // has. Otherwise spawns in later tests could count as rescue tiles.
    MapLevel::indexRescue = -10;
}

// With indexRowMap at 10 the rows are 5 to 9, which makes 35 cells, less one tile and one item.
// Cell (0, 9) is taken, so the list opens with (0, 8); (6, 5) is taken, so it closes with (6, 6).
TEST_F(BoardTest, FreeCellsAreTheFiveRowsBelowTheEntryRow) {
    map->indexRowMap = 10;
    PutTile(Node(0, 9), map->PositionNode(Node(0, 9)));
    PutItem(Node(6, 5), map->PositionNode(Node(6, 5)));
    PutTile(Node(2, 4), map->PositionNode(Node(2, 4)));  // below the five rows: not counted either way
    const std::vector<Node> free = map->ListNodeMap();
    EXPECT_EQ(free.size(), 7u * 5u - 2u);
    EXPECT_EQ(free.front(), Node(0, 8)) << "column 0 first, top row first";
    EXPECT_EQ(free.back(), Node(6, 6));
    EXPECT_EQ(std::count(free.begin(), free.end(), Node(6, 5)), 0);
}

TEST_F(BoardTest, TilesOnTheBoardAreItsTaggedChildren) {
    EXPECT_FALSE(map->CheckTileInMap());
    GameObject* item = PutItem(Node(0, 0), map->PositionNode(Node(0, 0)));
    EXPECT_FALSE(map->CheckTileInMap()) << "an item is no tile";
    tarrow::Tile* tile = PutTile(Node(1, 0), map->PositionNode(Node(1, 0)));
    EXPECT_TRUE(map->CheckTileInMap());
    pools->Deactivate(tile->gameObject());
    EXPECT_FALSE(map->CheckTileInMap()) << "a returned tile belongs to the pool";
    // The item is still there, so the false above comes from the missing tile and not from an
    // empty board.
    EXPECT_TRUE(item->activeSelf());
}
