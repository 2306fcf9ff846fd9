// The board after a turn: which rows come in, the move down and its announcement, the warning and game
// over at the bottom line, the bomb projectile's move up, the completion sweep and the reset.
#include "board/BoardFixture.h"

using namespace boardtest;
using EventFramework::EventDispatcherExtension;

namespace {

// Drives the board through posted events or direct calls, steps engine frames until the fixture
// has recorded OnEndMovingMap, then compares the board's height, its row counter and the rows left
// in the stack. Recorded posts pile up, so a test that waits for a second move must clear them
// first or the wait returns at once. Each row pushed here holds two tiles, which is where the
// expected tile counts come from.
void PushRows(MapLevel& map, int rows) {
    for (int i = 0; i < rows; ++i) map.stackData.push({0, 1});
}

}  // namespace

class BoardAdvanceTest : public BoardTest {
protected:
    void EndTurn() { EventDispatcherExtension::PostEvent(map, EventID::OnEndTurn); }
    float BoardY() const { return map->transform().position().y; }
    float Pitch() const { return map->sizeTile + map->sizeGap; }
};

// The tile put down first keeps the board from being empty, so one row enters instead of three: 1
// + 2 = 3 tiles, and the stack goes from 4 to 3.
TEST_F(BoardAdvanceTest, TurnEndBringsTheNextRowWhileTilesRemain) {
    PushRows(*map, 4);
    PutTile(Node(3, -1), map->PositionNode(Node(3, -1)));
    const float y = BoardY();
    EndTurn();
    EXPECT_EQ(map->stackData.size(), 3u);
    EXPECT_EQ(CountTagged("Tile"), 3) << "the row is on the board within the post";
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(Posted(EventID::OnEndMovingMap), 1);
    EXPECT_FLOAT_EQ(BoardY(), y - Pitch());
    EXPECT_EQ(map->indexRowMap, 1);
}

// With no tile on the board, one turn takes three rows: 5 - 3 = 2 stay stacked and 3 x 2 = 6 tiles
// arrive.
TEST_F(BoardAdvanceTest, ClearedBoardReceivesThreeRowsAnnouncedOnce) {
    PushRows(*map, 5);
    EndTurn();
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(map->stackData.size(), 2u);
    EXPECT_EQ(CountTagged("Tile"), 6);
    EXPECT_EQ(map->indexRowMap, 3) << "each row brought its own move";
    EXPECT_EQ(map->numberMoving, 0);
    // RunUntil stops at the first announcement, so further frames are needed to show that no
    // second one follows.
    engine.RunFrames(120);
    EXPECT_EQ(Posted(EventID::OnEndMovingMap), 1);
}

TEST_F(BoardAdvanceTest, OpeningMoveAnnouncesOnlyAfterTheLastRow) {
    // The expected moves are the smaller of the rows asked for and the rows stacked: asking for 3
    // with 2 stacked gives 2.
    struct Case {
        int start, stacked, moves;
    };
    // A short stack ends the entry early; its last move still announces.
    for (Case c : {Case{3, 5, 3}, Case{3, 2, 2}, Case{1, 4, 1}}) {
        map->ResetMap();
        posts.clear();
        // ResetMap keeps the row counter, so each case measures from the value it finds.
        const int row = map->indexRowMap;
        PushRows(*map, c.stacked);
        map->numberMovingStart = c.start;
        map->BeginMap();
        EXPECT_EQ(tarrow::GameLevel::gameState, tarrow::GameState::GamePlay);
        ASSERT_TRUE(RunUntil([&] {
            // This runs on every polled frame, so an announcement after the first or second of
            // three moves fails at that moment and not just in the final count.
            EXPECT_TRUE(MoveEnded() == false || map->indexRowMap == row + c.moves) << "announced too early";
            return MoveEnded();
        }));
        EXPECT_EQ(map->indexRowMap, row + c.moves);
        EXPECT_EQ(static_cast<int>(map->stackData.size()), c.stacked - c.moves);
        engine.RunFrames(120);
        EXPECT_EQ(Posted(EventID::OnEndMovingMap), 1) << c.start << " rows of " << c.stacked;
    }
}

// The first stack has two empty rows at both ends, so its two-row entry brings no tile at all. The
// others mix empty and filled rows, to show that the count goes by rows and not by tiles.
TEST_F(BoardAdvanceTest, RowsDrawnEmptyStillCountInTheOpeningEntry) {
    // 3 tiles on 5 rows leaves rows empty; whichever they are, the entry ends and the gun opens.
    const std::vector<std::vector<std::vector<int>>> stacks = {
        {{}, {}, {0}, {}, {}}, {{0}, {}, {}, {0}, {}}, {{}, {0}, {}, {0}, {0}}};
    for (const auto& stack : stacks) {
        map->ResetMap();
        posts.clear();
        for (const auto& row : stack) map->stackData.push(row);
        map->numberMovingStart = 2;
        // Two rows enter and each raises the base by 1, so 3 becomes 5 while 5 - 2 = 3 rows stay
        // stacked.
        map->indexTileGenerator = 3;
        map->numberAddIndexWhenRow = 1;
        map->BeginMap();
        ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
        engine.RunFrames(120);
        EXPECT_EQ(Posted(EventID::OnEndMovingMap), 1);
        EXPECT_EQ(map->stackData.size(), 3u);
        EXPECT_EQ(map->indexTileGenerator, 5) << "an empty row raises the base like any other";
    }
}

// Nothing is stacked, so the turn still lowers the board by one row and counts it, but the tile
// count stays at 1.
TEST_F(BoardAdvanceTest, WithEveryRowInOnlyTheBoardMoves) {
    PutTile(Node(3, -1), map->PositionNode(Node(3, -1)));
    EndTurn();
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(CountTagged("Tile"), 1);
    EXPECT_EQ(map->indexRowMap, 1);
}

TEST_F(BoardAdvanceTest, OutOfPlayAnEmptyStackLeavesTheBoardStill) {
    PutTile(Node(3, -1), map->PositionNode(Node(3, -1)));
    // The same empty stack as in the test above, but the level is no longer in GamePlay, and that
    // alone keeps the board from moving.
    tarrow::GameLevel::gameState = tarrow::GameState::GameComplete;
    const float y = BoardY();
    EndTurn();
    engine.RunFrames(60);
    EXPECT_FALSE(MoveEnded());
    EXPECT_EQ(BoardY(), y);
}

TEST_F(BoardAdvanceTest, MoveTakesTwentyTwoFramesAndLandsExactly) {
    const float y = BoardY();
    // Starting the coroutine directly leaves out the turn's choice of rows, so the frame count
    // measures the move alone.
    map->StartCoroutine(map->MovingMap(0));
    engine.RunFrames(20);
    EXPECT_GT(BoardY(), y - Pitch()) << "still on the way";
    engine.RunFrames(2);
    // The comparison is exact, so rounding error gathered over the 22 frames would fail it. The
    // board has to stay on the grid however many moves it makes.
    EXPECT_EQ(BoardY(), y - Pitch());
    EXPECT_EQ(map->indexRowMap, 1);
    EXPECT_EQ(Played("UpMap"), 1);
}

TEST_F(BoardAdvanceTest, BottomLineEndsTheLevelAndWarnsARowAbove) {
    const float pitch = Pitch();
    struct Case {
        const char* what;
        const char* tag;
        float y;
        bool gameOver, warned, kept;
    };
    // The warning range includes its upper edge: a tile exactly one pitch above the line warns,
    // one 0.01 higher does not. A tile on or below the line warns and ends the game but stays
    // registered, while an item there is hidden and taken out of the dictionary without either
    // signal.
    const Case cases[] = {
        {"tile on the line", "Tile", kLine, true, true, true},
        {"tile below the line", "Tile", kLine - 0.5f, true, true, true},
        {"tile one pitch above", "Tile", kLine + pitch, false, true, true},
        {"tile higher up", "Tile", kLine + pitch + 0.01f, false, false, true},
        {"item on the line is dropped", "Item", kLine, false, false, false},
        {"item a pitch above stays and warns nobody", "Item", kLine + pitch, false, false, true},
    };
    for (const Case& c : cases) {
        // Clearing the board, the posts and the warning keeps one case from deciding the next,
        // since all of them use the same node.
        map->ResetMap();
        posts.clear();
        warning->SetActive(false);
        const engine::Vector3 at{0, c.y, 0};
        GameObject* object =
            std::string(c.tag) == "Tile" ? &PutTile(Node(3, 0), at)->gameObject() : PutItem(Node(3, 0), at);
        map->CheckObjectMap_Down_Bottom();
        EXPECT_EQ(Posted(EventID::OnGameOver), c.gameOver ? 1 : 0) << c.what;
        EXPECT_EQ(warning->activeSelf(), c.warned) << c.what;
        EXPECT_EQ(map->dictionaryMap.contains(Node(3, 0)), c.kept) << c.what;
        EXPECT_EQ(object->activeSelf(), c.kept) << c.what;
    }
}

TEST_F(BoardAdvanceTest, WarningSoundsOnceHoweverManyTilesNearTheLine) {
    for (int x = 0; x < 4; ++x) PutTile(Node(x, 0), {x * Pitch(), kLine + Pitch(), 0});
    map->CheckObjectMap_Down_Bottom();
    EXPECT_EQ(Played("Warning"), 1);
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_EQ(Posted(EventID::OnGameOver), 0);
}

// Both tiles on the line would end the game, yet one post is expected, so the scan has to stop at
// the first it meets.
TEST_F(BoardAdvanceTest, GameOverStopsTheScanBeforeItemsAreDropped) {
    PutTile(Node(0, 0), {0, kLine, 0});
    PutTile(Node(1, 0), {1, kLine, 0});
    PutItem(Node(2, 0), {2, kLine, 0});
    map->CheckObjectMap_Down_Bottom();
    EXPECT_EQ(Posted(EventID::OnGameOver), 1);
}

TEST_F(BoardAdvanceTest, BombProjectileBreaksNearTilesAndLiftsTheBoardForOneTurn) {
    PushRows(*map, 3);
    map->indexRowMap = 5;
    // The blast stands at the origin: the tile 1.2 away breaks and the one 3.0 away survives. The
    // item at 0.5 is nearer than both and still stays.
    tarrow::Tile* near = PutTile(Node(2, 2), {1.2f, 0, 0});
    tarrow::Tile* far = PutTile(Node(5, 2), {3.0f, 0, 0});
    GameObject* item = PutItem(Node(1, 2), {0.5f, 0, 0});
    GameObject* blast = NewGameObject("Blast");
    blast->transform().SetPosition({0, 0, 0});
    const float y = BoardY();
    EventDispatcherExtension::PostEvent(map, EventID::OnMovingMap_Up, blast);
    EXPECT_FALSE(near->gameObject().activeSelf());
    EXPECT_FALSE(map->dictionaryMap.contains(Node(2, 2)));
    EXPECT_TRUE(far->gameObject().activeSelf());
    EXPECT_TRUE(item->activeSelf()) << "the blast breaks tiles only";
    EXPECT_TRUE(map->checkMovingUp);
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(BoardY(), y + Pitch());
    // A move up takes one from the row counter, 5 to 4, and the turn after brings it back to 5, so
    // counter and height stay in step.
    EXPECT_EQ(map->indexRowMap, 4);

    // The upward move's announcement is still recorded and would satisfy the next wait before the
    // board had moved.
    posts.clear();
    EndTurn();
    EXPECT_FALSE(map->checkMovingUp);
    EXPECT_EQ(map->stackData.size(), 3u) << "the turn after only moves the board back down";
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    EXPECT_EQ(BoardY(), y);
    EXPECT_EQ(map->indexRowMap, 5);
}

TEST_F(BoardAdvanceTest, CompletionBreaksEveryTileAndLeavesItems) {
    EventDispatcherExtension::PostEvent(map, EventID::OnComplete);
    EXPECT_EQ(Posted(EventID::OnBreakTile), 0) << "an empty board does nothing";
    PutTile(Node(0, 0), map->PositionNode(Node(0, 0)));
    PutTile(Node(1, 0), map->PositionNode(Node(1, 0)), 4, 8);  // a bomb breaks quietly here too
    GameObject* item = PutItem(Node(2, 0), map->PositionNode(Node(2, 0)));
    EventDispatcherExtension::PostEvent(map, EventID::OnComplete);
    EXPECT_EQ(Posted(EventID::OnBreakTile), 2);
    EXPECT_EQ(CountTagged("Tile"), 0);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(map->dictionaryMap.contains(Node(2, 0)));
}

// Everything that belongs to one level is filled in first, so that each check after the reset sees
// a real change. The row counter is the exception and carries on at 7.
TEST_F(BoardAdvanceTest, ResetEmptiesTheBoardAndForgetsTheLevel) {
    PushRows(*map, 2);
    map->dictionaryItem = {{1, 30}};
    map->check_Exist_TileMoving = true;
    map->indexRowMap = 7;
    tarrow::Tile* tile = PutTile(Node(0, 6), map->PositionNode(Node(0, 6)));
    GameObject* item = PutItem(Node(1, 6), map->PositionNode(Node(1, 6)));
    warning->SetActive(true);
    map->ResetMap();
    EXPECT_FALSE(warning->activeSelf()) << "the next level starts without the warning";
    EXPECT_TRUE(map->dictionaryMap.empty());
    EXPECT_TRUE(map->stackData.empty());
    EXPECT_TRUE(map->dictionaryItem.empty());
    EXPECT_FALSE(map->check_Exist_TileMoving);
    EXPECT_FALSE(tile->gameObject().activeSelf());
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(map->CheckTileInMap());
    EXPECT_EQ(map->indexRowMap, 7) << "the row counter is never reset";
}

TEST_F(BoardAdvanceTest, GameOverMidEntryLetsTheEntryFinish) {
    PushRows(*map, 3);
    // A tile one pitch above the line reaches it with the first move of the entry.
    PutTile(Node(3, 0), {0, kLine + Pitch(), 0});
    map->numberMovingStart = 3;
    map->BeginMap();
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); }));
    // A tile below the line ends the game just as one on it does, so later moves of the same entry
    // may post again; hence at least one.
    EXPECT_GE(Posted(EventID::OnGameOver), 1);
    EXPECT_TRUE(map->stackData.empty()) << "every row of the entry came in";
    EXPECT_EQ(map->indexRowMap, 3);
}

TEST_F(BoardAdvanceTest, CompletingTurnSweepsTheRowThatJustEntered) {
    PushRows(*map, 2);
    PutTile(Node(3, -1), map->PositionNode(Node(3, -1)));
    EndTurn();
    // No frame runs between the two posts. The new row is already registered by then, so the sweep
    // breaks 1 + 2 = 3 tiles.
    EventDispatcherExtension::PostEvent(map, EventID::OnComplete);
    EXPECT_EQ(CountTagged("Tile"), 0);
    EXPECT_EQ(Posted(EventID::OnBreakTile), 3);
    ASSERT_TRUE(RunUntil([&] { return MoveEnded(); })) << "the started move still ends and says so";
}

TEST_F(BoardAdvanceTest, ResetEndsTheLastLevelsEntryAndLandsItsMove) {
    PushRows(*map, 5);
    const float y = BoardY();
    EndTurn();  // an empty board: three rows, a second apart
    // Stops partway through the first move, so the reset has both a move to land and two rows
    // still to come.
    RunUntil([&] { return BoardY() < y - 0.5f; });
    map->ResetMap();
    EXPECT_EQ(BoardY(), y - Pitch()) << "the move under way lands on the grid";
    EXPECT_EQ(map->indexRowMap, 1);
    PushRows(*map, 2);  // the next level's rows
    // 240 frames are four seconds, longer than the two remaining rows would need at one second
    // apart.
    engine.RunFrames(240);
    EXPECT_EQ(map->stackData.size(), 2u) << "the old entry takes none of them";
    EXPECT_EQ(BoardY(), y - Pitch());
    EXPECT_FALSE(MoveEnded());
}
