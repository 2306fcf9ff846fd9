// The board's side of the special tiles and items: the bomb's blast, the teleport's jump and the black
// hole's partner.
#include "board/BoardFixture.h"
#include "board/BombBlast.h"
#include "board/ItemStyle.h"
#include "platform/render/Camera.h"

using namespace boardtest;
using tarrow::Tile;

namespace {

// Gives each test a cell for the bomb in the middle column, three rows below the entry row, so
// that the cells on all its sides lie inside the board.
class BoardTileKindsTest : public BoardTest {
protected:
    void SetUp() override {
        // Has to come first, since the bomb's cell is worked out from the map that the base class
        // sets up.
        BoardTest::SetUp();
        bomb = Node(3, map->indexRowMap - 3);
    }
    // dx moves the point sideways away from the cell's centre, for tiles that have slid while
    // their key stayed where it was.
    engine::Vector3 At(Node node, float dx = 0) const {
        return map->PositionNode(node) + engine::Vector3{dx, 0, 0};
    }
    bool OnBoard(Node node) const { return map->dictionaryMap.contains(node); }
    // Starts the blast and waits until it is over, so that callers can check the result straight
    // away.
    void Explode(Tile& tile) {
        tile.DeactivateObject();
        engine.RunFrames(12);  // the blast follows 0.1 s later
    }

    // Times `clip` was played on any source: the tile sounds go through the audio manager's own.
    static int Heard(const std::string& clip) {
        // The record keeps growing until ClearPlayed, so the result is a running total and not the
        // count since the last question.
        const auto& played = engine::AudioSystem::played();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](const engine::PlayedSound& sound) { return sound.clip == clip; }));
    }

    Node bomb;
};

}  // namespace

// The blast takes in the left and the lower tile, but not the one at (1, 1), which touches the
// bomb only by its corner.
TEST_F(BoardTileKindsTest, BombBreaksTheSideTilesOnly) {
    Tile* source = PutTile(bomb, At(bomb), 4, Tile::kBomb);
    Tile* left = PutTile(bomb + Node(-1, 0), At(bomb + Node(-1, 0)));
    Tile* below = PutTile(bomb + Node(0, -1), At(bomb + Node(0, -1)));
    GameObject* item = PutItem(bomb + Node(1, 0), At(bomb + Node(1, 0)));
    Tile* diagonal = PutTile(bomb + Node(1, 1), At(bomb + Node(1, 1)));
    Explode(*source);
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_FALSE(below->gameObject().activeSelf());
    EXPECT_FALSE(OnBoard(bomb + Node(-1, 0)));
    EXPECT_TRUE(item->activeSelf()) << "items are not touched";
    EXPECT_TRUE(diagonal->gameObject().activeSelf());
    EXPECT_FALSE(OnBoard(bomb)) << "the bomb's own key goes once the blast is over";
}

TEST_F(BoardTileKindsTest, ABlastRingsAndShakesTheViewBrieflyWhileTouchesMapAsBefore) {
    GameObject* eye = NewGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    tarrow::AddBombBlast(play->transform());
    Tile* source = PutTile(bomb, At(bomb), 4, Tile::kBomb);
    // Taken before the blast and mapped back in each frame below. It must keep giving the bomb's
    // place, so the shake may only go into drawOffset and not into the mapping that touches use.
    const engine::Vector3 touch = camera->WorldToScreenPoint(At(bomb));
    // Called directly and not through Explode, which would run twelve frames in one go and hide
    // the course of the shake and the ring.
    source->DeactivateObject();
    engine::SpriteRenderer* ring = tarrow::BombBlast::Instance()->rings.front().get();
    EXPECT_EQ(ring->transform().position(), At(bomb));
    float widest = 0, ringWidest = 0;
    int shaken = 0;
    // Thirty frames are more than the twenty the shake may last, so the loop ends with the view at
    // rest and the ring gone.
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrames(1);
        widest = std::max(widest, camera->drawOffset.Magnitude());
        // The comparison adds 1 for each frame in which the view is off its place.
        shaken += camera->drawOffset != engine::Vector2{};
        // A hidden ring may still hold an old scale, so only a visible one counts.
        if (ring->gameObject().activeSelf())
            ringWidest = std::max(ringWidest, ring->transform().localScale().x);
        EXPECT_NEAR(camera->ScreenToWorldPoint(touch).x, At(bomb).x, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, 0.1f) << "a few pixels, not a lurch";
    EXPECT_GE(shaken, 8);
    EXPECT_LE(shaken, 20) << "a quarter of a second or so";
    EXPECT_EQ(camera->drawOffset, engine::Vector2{}) << "the view is back in its place";
    EXPECT_GT(ringWidest, 1.f) << "the ring spreads out towards the tiles beside the bomb";
    EXPECT_FALSE(ring->gameObject().activeSelf());
}

TEST_F(BoardTileKindsTest, ABombSoundsOneBlastAndItsBrokenNeighboursOneBreak) {
    Tile* source = PutTile(bomb, At(bomb), 4, Tile::kBomb);
    // Three neighbours break in the same blast, so three breaks have to share one sound.
    for (Node side : {Node(-1, 0), Node(0, -1), Node(1, 0)}) PutTile(bomb + side, At(bomb + side));
    engine::AudioSystem::ClearPlayed();
    Explode(*source);
    EXPECT_EQ(Heard("Bomb"), 1);
    EXPECT_EQ(Heard("Break"), 1) << "breaks in one blast sound as one";
    // The bomb's cell is free again by now. The record was not cleared in between, so one further
    // break brings the total to 2.
    Tile* later = PutTile(bomb, At(bomb));
    later->DeactivateObject();
    EXPECT_EQ(Heard("Break"), 2) << "a break after the gap is heard again";
}

// Keys alone do not decide here. The tile keyed at (-1, 1) from the bomb has slid to stand right
// above it and breaks, while the one keyed right above it has slid two columns off and survives.
// The tile below that slid one column still breaks, so for moving tiles one column aside in the
// next row is within reach.
TEST_F(BoardTileKindsTest, BombFindsMovingTilesByWhereTheyAre) {
    map->check_Exist_TileMoving = true;
    const float pitch = map->sizeTile + map->sizeGap;
    struct Case {
        const char* what;
        Node cell;
        float slid;  // how far it has slid from its cell
        bool broken;
    };
    const Case cases[] = {
        {"slid a column away from a side cell", bomb + Node(0, -1), pitch, true},
        {"slid into reach from a diagonal cell", bomb + Node(-1, 1), pitch, true},
        {"slid out of reach of its side cell", bomb + Node(0, 1), 2 * pitch, false},
        {"two rows away", bomb + Node(0, -2), 0, false},
    };
    Tile* source = PutTile(bomb, At(bomb), 4, Tile::kBomb);
    std::vector<Tile*> moving;
    for (const Case& c : cases) {
        moving.push_back(PutTile(c.cell, At(c.cell, c.slid), 4, Tile::kMoving));
        // Without this the tiles would slide on during the frames that Explode runs, and the
        // offsets in the table would no longer hold when the blast comes.
        moving.back()->speed = 0;  // held where it is for the check
    }
    Explode(*source);
    // moving was filled in the order of cases, so one index serves both.
    for (std::size_t i = 0; i < moving.size(); ++i)
        EXPECT_EQ(!moving[i]->gameObject().activeSelf(), cases[i].broken) << cases[i].what;
}

TEST_F(BoardTileKindsTest, TeleportJumpsToAFreeCellAndGrowsThere) {
    Tile* tile = PutTile(bomb, At(bomb), 10, Tile::kTeleport);
    DrawAlways(0);  // the first free cell: column 0, the top row
    map->TelePortTile(tile->gameObject());
    engine::Random::Seed(5);
    const Node cell(0, map->indexRowMap - 1);
    // The old key goes and the new one holds the very same object, so the tile is moved and not
    // copied. Key, gridPosition and position must all agree on the new cell.
    EXPECT_FALSE(OnBoard(bomb));
    ASSERT_TRUE(OnBoard(cell));
    EXPECT_EQ(map->dictionaryMap[cell].get(), &tile->gameObject());
    EXPECT_EQ(tile->gridPosition, cell);
    EXPECT_EQ(tile->transform().position(), map->PositionNode(cell));
    EXPECT_LT(tile->transform().localScale().x, 0.1f) << "it grows from nothing";
    ASSERT_TRUE(RunUntil([&] { return tile->transform().localScale().x == 1; }));
}

TEST_F(BoardTileKindsTest, BlackHoleLeavesByTheFirstOtherOneOrMakesOne) {
    const Node entry(1, map->indexRowMap - 2);
    PutItem(entry, At(entry), tarrow::Item_BlackHole);
    // The entry is the only black hole, so this call has to make the partner. The second call
    // below must return that same one, which keeps the count at two items.
    tarrow::Item* made = map->GetPosition_BlackHole(entry);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->gridPosition, entry);
    EXPECT_EQ(map->dictionaryMap[made->gridPosition].get(), &made->gameObject());
    EXPECT_EQ(made->indexItem, tarrow::Item_BlackHole);
    EXPECT_TRUE(made->isCollider) << "no ball has used it yet";
    EXPECT_EQ(map->GetPosition_BlackHole(entry), made) << "the next entry finds it";
    EXPECT_EQ(CountTagged("Item"), 2);
}
