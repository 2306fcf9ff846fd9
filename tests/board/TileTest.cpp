// Tiles: hit numbers, hits and breaks with their events, and the behaviour of each special kind.
#include "board/EffBreakGem.h"
#include "board/TileFixture.h"
#include "core/GameHelper.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tiletest;

namespace {

// Tiles are put in cells with the fixture's helpers, driven by hits, posted ends of turn or engine
// frames, and then judged by their number, their popups, the event log and the board's dictionary.
// The pool, the dictionary and the log last for a whole test, so tests that loop over cases give
// their tiles back or clear the log between rounds. Delays and flashes only advance when a test
// runs frames, which makes "in the same frame" simply a matter of not running one.
// MapLevel::indexRescue is static, so tests that depend on the rescue kind set it before placing
// their tiles.
class TileTest : public TileFixture {};

const std::string& Shown(const Tile& tile) {
    return tile.textNumber->text;
}

// Three things must agree: the object is active, the cell the tile reports has an entry, and that
// entry is this very object. A tile that moved without updating both its cell and the dictionary
// fails, and so does a hidden one whose key is still there.
bool OnBoard(const MapLevel& map, const Tile& tile) {
    auto found = map.dictionaryMap.find(tile.gridPosition);
    return tile.gameObject().activeInHierarchy() && found != map.dictionaryMap.end() &&
           found->second.get() == &tile.gameObject();
}

}  // namespace

TEST_F(TileTest, NumberIsTheBaseTimesTheKindsMultiplierTruncated) {
    struct Case {
        int kind, base, number;
    };
    // The products with fractions show the cut: 6 × 1.4 = 8.4 gives 8, 7 × 1.6 = 11.2 gives 11,
    // and 7 × 1.5 = 10.5 gives 10.
    for (Case c : {Case{0, 5, 5}, Case{1, 5, 6}, Case{2, 6, 8}, Case{3, 7, 11}, Case{5, 7, 14}, Case{7, 1, 1},
                   Case{9, 3, 4}, Case{12, 7, 10}}) {
        Tile* tile = PlaceTile(c.kind, c.base, {0, 5});
        EXPECT_EQ(tile->number, c.number) << "kind " << c.kind << " base " << c.base;
        EXPECT_EQ(tile->numberDefault, c.number);
        EXPECT_EQ(Shown(*tile), std::to_string(c.number));
        // Frees cell (0, 5) and hands the object back, so the next case starts from an empty cell.
        tile->DeactivateObject_Complete();
    }
}

TEST_F(TileTest, RescueMarkShowsOnTheLevelsRescueKindOnlyAcrossReuse) {
    MapLevel::indexRescue = 8;
    // The pool hands the same few objects out again: a mark once shown must not stay on the next kind.
    for (int kind : {8, 0, 8, 8, 2, 0, 8}) {
        Tile* tile = PlaceTile(kind, 4, {3, 5});
        ASSERT_NE(tile->rescueMark.get(), nullptr);
        EXPECT_EQ(tile->rescueMark->activeSelf(), kind == 8) << "kind " << kind;
        tile->DeactivateObject_Complete();
    }
}

TEST_F(TileTest, HalfTileShowsItsTemplatesPictureAndTheHalfMultiplier) {
    // Taken from its own pool slot instead of through PlaceTile, because each half shape has its
    // own template and this Init takes no table entry. The tile is not entered in the dictionary.
    GameObject* object = pools->GetPooledObject(ObjectPools::SlotTileHalf0 + 2, map->PositionNode({1, 5}), 0);
    auto* half = object->GetComponent<tarrow::Tile_Half>();
    half->Init(9, Tile::kHalf, {1, 5}, &map->transform());
    // 9 × 1.5 = 13.5, cut to 13.
    EXPECT_EQ(half->number, 13);
    EXPECT_NE(half->spriteDefault, nullptr);
    // With one picture in both roles, a hit flash leaves the half's shape unchanged.
    EXPECT_EQ(half->spriteHit, half->spriteDefault);
    EXPECT_EQ(object->transform().parent(), &map->transform());
}

TEST_F(TileTest, HitThatBreaksPostsScoreThenBreakAndRescueOnlyForTheRescueKind) {
    struct Case {
        int kind;
        std::vector<EventID> posts;
    };
    MapLevel::indexRescue = 3;
    for (const Case& c : {Case{0, {EventID::OnAddScore, EventID::OnBreakTile}},
                          Case{3, {EventID::OnAddScore, EventID::OnBreakTile, EventID::OnAddRescue}}}) {
        // The log runs through the whole test, so without this the second case would also see the
        // first case's posts.
        events.clear();
        Tile* tile = PlaceTile(c.kind, 3, {2, 4});
        // Base 3 gives 3 for kind 0, and 3 × 1.6 = 4.8, cut to 4, for kind 3. The hit of 5 is more
        // than either, so the text must stop at 0 and not go negative.
        ASSERT_EQ(tile->number, c.kind == 0 ? 3 : 4);
        tile->HitTile(5, nullptr);
        EXPECT_EQ(Shown(*tile), "0");
        EXPECT_EQ(Posts({EventID::OnAddScore, EventID::OnBreakTile, EventID::OnAddRescue}), c.posts);
        EXPECT_FALSE(tile->gameObject().activeInHierarchy());
        EXPECT_EQ(tile->transform().parent(), &pools->transform()) << "back in the pool";
        EXPECT_EQ(At({2, 4}), nullptr);
        // The full 5 is shown, not the 3 or 4 the tile had left.
        EXPECT_EQ(Popups().back(), "5") << "the popup shows the damage dealt";
    }
}

TEST_F(TileTest, HitOnATileAlreadyBrokenThisFrameDoesNothing) {
    Tile* tile = PlaceTile(0, 1, {2, 4});
    tile->HitTile(1, nullptr);
    // The pool keeps the object alive after the break, so the pointer is still valid. Several
    // balls can reach one tile in a frame, and a second break would score it twice.
    tile->HitTile(1, nullptr);
    EXPECT_EQ(Count(EventID::OnAddScore), 1);
    EXPECT_EQ(Count(EventID::OnBreakTile), 1);
}

TEST_F(TileTest, HitThatLeavesANumberFlashesTheHitPictureAndBumpsItForAMoment) {
    Tile* tile = PlaceTile(4, 10, {2, 4});
    tile->HitTile(3, nullptr);
    // Base 10 × 1.8 is 18, less the 3 dealt.
    EXPECT_EQ(tile->number, 15);
    EXPECT_EQ(tile->GetSprite(), tile->spriteHit);
    // Only the child that holds the picture is raised; the tile's own position stays on its cell.
    EXPECT_FLOAT_EQ(tile->objectChildSprite->transform().localPosition().y, 0.1f);
    EXPECT_EQ(Count(EventID::OnBreakTile), 0);
    engine.RunFrames(4);  // past the bump, still within the flash
    EXPECT_FLOAT_EQ(tile->objectChildSprite->transform().localPosition().y, 0);
    EXPECT_EQ(tile->GetSprite(), tile->spriteHit);
    // Eight frames in all, about 0.13 s. The bump ends within the first four and the flash between
    // the fourth and the eighth, so the two need separate timers.
    engine.RunFrames(4);
    EXPECT_EQ(tile->GetSprite(), tile->spriteDefault);
    EXPECT_EQ(tile->timeHit, 0);
}

TEST_F(TileTest, HitsLandingTogetherShowOneNumberAndLaterHitsTheirOwn) {
    // Base 20 gives 36, so none of the hits in this test can break the tile and remove it midway.
    Tile* tile = PlaceTile(4, 20, {2, 4});
    Tile* other = PlaceTile(4, 20, {3, 4});
    // No frame runs between these hits, so they gather in one popup reading "5". The other tile's
    // hit must not be added to it.
    for (int i = 0; i < 5; ++i) tile->HitTile(1, nullptr);
    other->HitTile(2, nullptr);
    std::vector<std::string> shown = Popups();
    // Sorted because the order of popups in the pool is not what is being checked.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "5"})) << "one number a tile";
    engine.RunFrames(18);  // 0.3 s: the first popup is too old to add to
    tile->HitTile(1, nullptr);
    shown = Popups();
    // Looks only for the new "1", so it does not matter whether the older popups are still
    // showing.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "1"), 1);
}

TEST_F(TileTest, TeleportTileJumpsOnlyWhenAHitLeavesExactlyHalfItsNumber) {
    struct Case {
        int base;  // × 1.5
        std::vector<int> hits;
        bool jumps;
    };
    // Base 7 gives 10. One hit of 5 leaves 5 and the tile jumps; two hits of 3 leave 7 and then 4,
    // stepping over 5. Base 1 gives 1, and the hit leaves 0, which is also 1 / 2 in whole numbers,
    // but a broken tile must not jump.
    for (const Case& c : {Case{7, {5}, true}, Case{7, {3, 3}, false}, Case{1, {1}, false}}) {
        Tile* tile = PlaceTile(Tile::kTeleport, c.base, {3, 4});
        for (int damage : c.hits) tile->HitTile(damage, nullptr);
        const bool jumped = tile->gridPosition != Node(3, 4);
        EXPECT_EQ(jumped, c.jumps) << "numberDefault " << tile->numberDefault << ", " << c.hits.size()
                                   << " hits";
        if (jumped) {
            EXPECT_EQ(At({3, 4}), nullptr);
            EXPECT_TRUE(OnBoard(*map, *tile));
            // With the fixture's indexRowMap of 6, these bounds are rows 1 to 5.
            EXPECT_GE(tile->gridPosition.Y, map->indexRowMap - 5);
            EXPECT_LE(tile->gridPosition.Y, map->indexRowMap - 1);
        }
        // The broken tile of the last case has already gone back, so only a live one is returned
        // here.
        if (tile->gameObject().activeInHierarchy()) tile->DeactivateObject_Complete();
    }
}

TEST_F(TileTest, GrowingTileAddsAThirdRoundedUpAtEverySecondEndOfTurn) {
    Tile* tile = PlaceTile(Tile::kGrowing, 5, {3, 3});
    ASSERT_EQ(tile->number, 7);
    EndTurn();
    EXPECT_EQ(tile->number, 7);
    EndTurn();
    // A third of 7 is 2.33, rounded up to 3.
    EXPECT_EQ(tile->number, 10);
    EXPECT_EQ(Shown(*tile), "10");
    EXPECT_EQ(Popups(), std::vector<std::string>{"+3"});
    EndTurn();
    EndTurn();
    // The third is taken of the current number: 10 / 3 rounds up to 4, giving 14. A third of the
    // starting 7 would have given 13.
    EXPECT_EQ(tile->number, 14);
    EXPECT_EQ(tile->numberDefault, 7);
}

TEST_F(TileTest, SpawnerMakesOneTileBesideItAtItsSecondEndOfTurnAndFlashes) {
    Tile* spawner = PlaceTile(Tile::kSpawner, 8, {3, 3});
    EndTurn();
    EXPECT_EQ(map->dictionaryMap.size(), 1u);
    EndTurn();
    ASSERT_EQ(map->dictionaryMap.size(), 2u);
    EXPECT_NE(At({2, 3}), nullptr) << "the first free side cell: the left one";
    EXPECT_EQ(spawner->GetSprite(), spawner->spriteHit);
    // Still the full half second, because no frame has run since the spawn.
    EXPECT_FLOAT_EQ(spawner->timeHit, 0.5f);
}

TEST_F(TileTest, ReturnedSpawnerStopsListeningButKeepsItsCountForItsNextUse) {
    Tile* spawner = PlaceTile(Tile::kSpawner, 8, {3, 3});
    EndTurn();
    // Goes back to the pool with a count of 1, halfway to spawning.
    spawner->DeactivateObject();
    EndTurn();
    EXPECT_EQ(spawner->addNumberTile, 1) << "a tile in the pool does not count";
    Tile* again = PlaceTile(Tile::kSpawner, 8, {3, 3});
    ASSERT_EQ(again, spawner) << "the pool hands the same object back";
    // Init does not reset the count, so this first end of turn after reuse is the second one
    // counted and spawns at once.
    EndTurn();
    EXPECT_EQ(map->dictionaryMap.size(), 2u) << "its second counted end of turn spawns";
}

TEST_F(TileTest, DoubleTileBreaksIntoTilesInItsFreeSideCells) {
    PlaceTile(0, 3, {2, 3});  // the left side is taken
    Tile* twin = PlaceTile(Tile::kDouble, 8, {3, 3});
    twin->DeactivateObject();
    EXPECT_EQ(At({3, 3}), nullptr);
    EXPECT_NE(At({3, 2}), nullptr);
    EXPECT_NE(At({3, 4}), nullptr);
    EXPECT_EQ(At({4, 3}), nullptr) << "two at most";
    // The expected number is worked out from the kind the new tile turned out to have, on base 6:
    // kind 2 would show 8, kind 0 would show 6.
    EXPECT_EQ(At({3, 2})->GetComponent<Tile>()->GetNumberDefault(),
              MapLevel::HitNumber(At({3, 2})->GetComponent<Tile>()->indexTile, 6));
}

TEST_F(TileTest, BombBreaksTheTilesBesideItAfterATenthOfASecondAndLeavesItems) {
    MapLevel::indexRescue = 1;  // a rescue broken by the blast still counts
    Tile* left = PlaceTile(0, 3, {2, 3});
    Tile* above = PlaceTile(1, 3, {3, 4});
    Item* item = PlaceItem(tarrow::Item_Set, {4, 3});
    Tile* diagonal = PlaceTile(2, 3, {4, 4});
    Tile* bomb = PlaceTile(Tile::kBomb, 1, {3, 3});
    // Base 1 gives the bomb a number of 1, so a single point of damage sets it off.
    bomb->HitTile(1, nullptr);
    EXPECT_FALSE(bomb->gameObject().activeInHierarchy());
    EXPECT_TRUE(OnBoard(*map, *left)) << "not before the delay";
    EXPECT_NE(At({3, 3}), nullptr) << "the bomb's key stays until its routine ends";
    // Eight frames are about 0.13 s, just past the tenth of a second.
    engine.RunFrames(8);
    EXPECT_FALSE(left->gameObject().activeInHierarchy());
    EXPECT_FALSE(above->gameObject().activeInHierarchy());
    EXPECT_TRUE(OnBoard(*map, *diagonal));
    EXPECT_TRUE(item->gameObject().activeInHierarchy());
    EXPECT_EQ(At({4, 3}), &item->gameObject());
    EXPECT_EQ(At({3, 3}), nullptr);
    // The bomb itself, the left tile and the one above. Of these only the one above is of the
    // rescue kind, hence a single rescue.
    EXPECT_EQ(Count(EventID::OnBreakTile), 3);
    EXPECT_EQ(Count(EventID::OnAddRescue), 1);
}

TEST_F(TileTest, BombOnABoardWithMovingTilesFindsThemWhereTheyHaveSlid) {
    map->check_Exist_TileMoving = true;
    Tile* slidOver = PlaceTile(Tile::kMoving, 3, {4, 4});  // slid one column left: right above the bomb
    Tile* slidAway = PlaceTile(Tile::kMoving, 3, {3, 2});  // registered below the bomb, slid two columns away
    // Speed 0 holds both tiles where the next lines put them while the frames run, so the
    // distances stay fixed. Their dictionary keys are left at the old cells on purpose.
    for (Tile* tile : {slidOver, slidAway}) tile->speed = 0;
    slidOver->transform().SetPosition(map->PositionNode({3, 4}));
    slidAway->transform().SetPosition(map->PositionNode({5, 2}));
    Tile* bomb = PlaceTile(Tile::kBomb, 1, {3, 3});
    bomb->DeactivateObject();
    engine.RunFrames(8);
    EXPECT_FALSE(slidOver->gameObject().activeInHierarchy()) << "1.34 from the bomb";
    EXPECT_TRUE(OnBoard(*map, *slidAway)) << "3.0 from the bomb, though registered beside it";
}

TEST_F(TileTest, MovingTileSlidesLeftAndTurnsAtAnObstacle) {
    struct Case {
        bool blocked;
        float dx;  // after half a second
    };
    for (Case c : {Case{false, -0.25f}, Case{true, 0.25f}}) {
        Tile* blocker = c.blocked ? PlaceTile(0, 3, {2, 3}) : nullptr;
        Tile* moving = PlaceTile(Tile::kMoving, 3, {3, 3});
        // Half a unit a second over 30 frames, half a second, makes 0.25. The blocked tile starts
        // right beside its obstacle, so it turns at once and covers the same distance to the
        // right.
        moving->speed = 0.5f;
        const float x0 = moving->transform().position().x;
        engine.RunFrames(30);
        EXPECT_NEAR(moving->transform().position().x - x0, c.dx, 0.02f) << (c.blocked ? "blocked" : "free");
        // The tile leaves its layer while it probes for obstacles; if it stayed off, whatever
        // looks for tiles by layer would miss it.
        EXPECT_EQ(moving->gameObject().layer(), 13) << "back on the tile layer after its probe";
        EXPECT_EQ(moving->gridPosition, Node(3, 3)) << "the cell does not follow the slide";
        moving->DeactivateObject_Complete();
        if (blocker) blocker->DeactivateObject_Complete();
    }
}

TEST_F(TileTest, CompletionSweepOfARescueTileCountsTheBreakButNoRescue) {
    MapLevel::indexRescue = 2;
    Tile* rescue = PlaceTile(2, 4, {1, 1});
    // The sweep uses this call and not a hit, so clearing the board still posts the break but adds
    // nothing to the rescue count.
    rescue->DeactivateObject_Complete();
    EXPECT_EQ(Count(EventID::OnBreakTile), 1);
    EXPECT_EQ(Count(EventID::OnAddRescue), 0);
    EXPECT_EQ(At({1, 1}), nullptr);
    EXPECT_FALSE(rescue->gameObject().activeInHierarchy());
}

TEST_F(TileTest, BreakEffectTakesTheTilesColour) {
    Tile* tile = PlaceTile(4, 1, {1, 1});
    tile->DeactivateObject();
    const auto& effects = pools->listPool[ObjectPools::SlotEffBreakGem];
    // The effect slot starts with no objects, so the only one in it is the effect this break made.
    ASSERT_EQ(effects.size(), 1u);
    auto* gem = effects[0]->GetComponent<tarrow::EffBreakGem>();
    ASSERT_TRUE(gem && gem->ps1);
    EXPECT_EQ(gem->ps1->startColor, tile->color32.ToColor());
    EXPECT_EQ(effects[0]->transform().position(), map->PositionNode({1, 1}));
}

namespace {

// Counts the buzzes instead of logging them.
class CountingBridge : public engine::DesktopBridge {
public:
    // Keeps a reference, so the caller's counter must outlive the bridge.
    explicit CountingBridge(int& count)
        : DesktopBridge(std::filesystem::temp_directory_path()), count_(count) {}
    // Only vibrations of type 1 are counted; other types pass silently.
    void Vibration(int type) override { count_ += type == 1; }

private:
    int& count_;
};

}  // namespace

TEST_F(TileTest, BreakVibratesOnceWhenTheSettingIsOn) {
    auto* level = NewGameObject("GameLevel")->AddComponent<tarrow::GameLevel>();
    int buzzes = 0;
    auto previous = tarrow::GameHelper::SetBridge(std::make_unique<CountingBridge>(buzzes));
    for (bool on : {true, false}) {
        buzzes = 0;
        level->isShowVibrate = on;
        PlaceTile(0, 1, {1, 1})->HitTile(1, nullptr);
        EXPECT_EQ(buzzes, on ? 1 : 0);
    }
    // Puts the earlier bridge back while buzzes still exists, as the counting bridge refers to it.
    // The checks above use EXPECT, so a failure still reaches this line.
    tarrow::GameHelper::SetBridge(std::move(previous));
}
