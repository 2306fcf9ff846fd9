// A ball's flight: reflection, the side walls' correction, tiles that are gone or have moved, power and
// bonus.
#include "core/GameLayers.h"
#include "shooting/ShootingFixture.h"
#include "support/LogCapture.h"

#include <cmath>

namespace shootingtest {
namespace {

// Fixture with the gun but no board. These tests make tiles and items straight in the world and
// send balls at them, either through Launch or by a real shot.
class WeaponTest : public ShootingTest {
protected:
    // The base set-up must run first: MakePlayer instantiates the gun from a template registered
    // there, and Launch needs the pools made there.
    void SetUp() override {
        ShootingTest::SetUp();
        MakePlayer();
    }
    // Counts over everything in posts, so a test that lands several balls in turn has to clear
    // posts before each, or the first landing answers for the later ones.
    bool Landed() const { return Count(EventID::OnCollisionPlatform) > 0; }
};

// Compares with the mirror formula d - 2(d·n)n, scaled to length 1. For (3, -4) on a floor with
// normal (0, 1) the mirror is (3, 4), and dividing by its length 5 gives (0.6, 0.8).
TEST(ReflectionTest, MirrorsTheDirectionAboutTheSurfaceAtUnitLength) {
    struct Case {
        Vector2 d, n, expected;
    };
    // The component of a unit vector along a diagonal, so {-h, h} is a proper unit normal for the
    // slope case.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, -1}, {0, 1}, {h, h}},       {{-1, 0}, {1, 0}, {1, 0}}, {{0.6f, 0.8f}, {0, -1}, {0.6f, -0.8f}},
        {{3, -4}, {0, 1}, {0.6f, 0.8f}},  // need not come in at unit length
        {{1, 0}, {-h, h}, {0, 1}},        // a slope turns it a quarter
    };
    for (const Case& c : cases) {
        const Vector2 r = Weapon::Reflection(c.d, c.n);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.d.x << "," << c.d.y;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.d.x << "," << c.d.y;
    }
}

// The cases bracket the limit on |y| between 0.0049 and 0.0051, and show that the tag of the wall
// decides as well as the angle. A tilted bounce goes downwards whichever way the ball was
// drifting: +0.0049 and -0.0049 both end with y at about -0.035 times x.
TEST_F(WeaponTest, OnlyTheTwoSideWallsTiltANearlyFlatBounce) {
    struct Case {
        const char* tag;
        float y;  // of the bounce off a vertical face
        bool tilted;
    };
    const Case cases[] = {
        {"SideWall1", 0.0049f, true},  {"SideWall2", -0.0049f, true}, {"SideWall1", 0.0051f, false},
        {"SideWall3", 0.0049f, false}, {"Tile", 0.0049f, false},
    };
    for (const Case& c : cases) {
        // The right face of the post is at x = -2, between the ball's start and the real left
        // wall. Its tag alone makes it count as one wall or another, and so one spot serves all
        // the cases.
        GameObject* post = Box(c.tag, {-2.5f, 0}, {1, 4});
        // The x part is worked out from y to keep the direction at unit length, so an untilted
        // bounce must give back exactly the same y.
        Weapon* ball = Launch({0, 0}, {-std::sqrt(1 - c.y * c.y), c.y});
        ASSERT_TRUE(ball->hitTarget.collider->CompareTag(c.tag));
        ArriveAndResolve(*ball);
        EXPECT_GT(ball->direction.x, 0.99f) << c.tag;
        EXPECT_NEAR(ball->direction.y, c.tilted ? ball->direction.x * -0.03492077f : c.y, 1e-5f)
            << c.tag << " " << c.y;
        engine::Destroy(post);
        engine.RunFrames(1);
        pools->Deactivate(ball->gameObject());
    }
}

// The first ball takes the near tile from 1 to 0 and turns back there. The second flies on through
// the gap and takes the far tile from 5 to 4. A result of 5 would mean that it bounced off the
// empty place, and 3 that both balls got through.
TEST_F(WeaponTest, ALaterBallOfTheVolleyFliesThroughATileAnEarlierOneBroke) {
    tarrow::Tile* nearTile = MakeTile({0, -2}, 1);
    tarrow::Tile* farTile = MakeTile({0, 2}, 5);
    GiveBalls(2);
    player->playerState = PlayerState::Standard;
    Shoot(0);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    EXPECT_FALSE(nearTile->gameObject().activeSelf());
    EXPECT_EQ(farTile->number, 4) << "only the second ball reached it";
}

// The numbers 30 and 40 are far above the damage of one hit, so both tiles can break in one flight
// just because of the power. A ball turned back by the first would leave the second standing.
// Landing ends the power.
TEST_F(WeaponTest, APoweredBallBreaksEveryTileItTouchesAndFliesStraightOn) {
    tarrow::Tile* first = MakeTile({0, -1}, 30);
    tarrow::Tile* second = MakeTile({0, 2}, 40);
    Weapon* ball = Launch({0, -4}, {0, 1});
    ball->isPower = true;
    ASSERT_TRUE(RunUntil([&] { return Landed(); }));
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_NEAR(Of(EventID::OnCollisionPlatform)[0].payload, 0, 1e-4f) << "it came back from the top";
    EXPECT_FALSE(ball->isPower);
}

// Each of the two items adds 1 to the starting damage of 1, so the tile loses 3 and goes from 10
// to 7. Landing puts both the damage and the sprite's blend back, or the ball would carry them
// into its next flight.
TEST_F(WeaponTest, PowerUpItemsAddUpForOneFlight) {
    tarrow::Tile* top = MakeTile({0, 4}, 10);
    MakeItem({0, -2}, tarrow::Item_Set);
    MakeItem({0, 1}, tarrow::Item_Set);
    Weapon* ball = Launch({0, -4}, {0, 1});
    ASSERT_EQ(ball->damage, 1);
    ASSERT_TRUE(RunUntil([&] { return top->number < 10; }));
    EXPECT_EQ(top->number, 7);
    ASSERT_TRUE(RunUntil([&] { return Landed(); }));
    EXPECT_EQ(ball->damage, 1);
    EXPECT_EQ(ball->theSpriteRenderer->material.blend, ball->materialDefault.blend);
}

// Chances of 0 and of 100 or more leave nothing to the draw, so the result doesn't hang on the
// seed. Twenty hits take 1000 to 980 without the bonus and to 960 with it; 150 percent still adds
// one point, not two.
TEST_F(WeaponTest, TheBonusChanceAddsOnePointWhenTheRollIsBelowIt) {
    struct Case {
        int percent, perHit;
    };
    const Case cases[] = {{0, 1}, {100, 2}, {150, 2}};
    for (const Case& c : cases) {
        tarrow::Tile* tile = MakeTile({0, 2}, 1000);
        for (int i = 0; i < 20; ++i) {
            // The ball is placed at the end of its segment instead of flying there, so each pass
            // is exactly one hit and no frames are needed.
            Weapon* ball = Launch({0, -3}, {0, 1});
            ball->percent = c.percent;
            ArriveAndResolve(*ball);
            pools->Deactivate(ball->gameObject());
        }
        EXPECT_EQ(tile->number, 1000 - 20 * c.perHit) << c.percent;
        engine::Destroy(&tile->gameObject());
        engine.RunFrames(1);
    }
}

// Builds by hand the state of an empty cast: no collider, the end at the origin and the direction
// pointing there, (0, 0) - (2, -3) = (-2, 3). At the end of that segment there is nothing to
// bounce off, so the ball has to be landed or the turn would wait for it.
TEST_F(WeaponTest, ABallWhoseCastFoundNothingIsParkedAndCountsAsLandedAtZero) {
    Weapon* ball = Launch({2, -3}, {0, 1});
    ball->hitTarget = {};
    ball->vtEnd = {0, 0};
    ball->distanceMoving = Vector2::Distance({2, -3}, {0, 0});
    ball->direction = Vector2{-2, 3};
    ASSERT_TRUE(RunUntil([&] { return Landed(); }, 120));
    EXPECT_EQ(Of(EventID::OnCollisionPlatform)[0].payload, 0);
    EXPECT_EQ(ball->transform().position(), Vector3(0, -7.4f, 0));
    EXPECT_FALSE(ball->isMoving);
}

// Straight into a corner of the top wall: the bounce off one wall runs into the other, and the ball comes
// back the way it came instead of bouncing between the two on the spot.
TEST_F(WeaponTest, ABallThatMeetsACornerOfTheTopWallComesBackTheWayItCame) {
    // Each start is equally far from the side wall and the top, 2 or 3 units, so the diagonal runs
    // right into the corner.
    const struct {
        Vector2 from, direction;
    } cases[] = {{{kRight - 2, kTop - 2}, {1, 1}}, {{kLeft + 3, kTop - 3}, {-1, 1}}};
    for (const auto& c : cases) {
        posts.clear();
        Weapon* ball = Launch(c.from, c.direction);
        // vtStart takes the top wall's height once the bounce there has been resolved and the next
        // segment begins.
        ASSERT_TRUE(RunUntil([&] { return ball->vtStart.y == kTop; }, 60));
        EXPECT_NEAR(ball->direction.Normalized().x, -c.direction.Normalized().x, 1e-4f);
        EXPECT_NEAR(ball->direction.Normalized().y, -c.direction.Normalized().y, 1e-4f);
        // A ball caught between the two walls would get segments of almost no length; a long one
        // shows that it really leaves the corner.
        EXPECT_GT(ball->distanceMoving, 1);
        ASSERT_TRUE(RunUntil([&] { return Landed(); }, 120)) << c.from.x;
        engine::Destroy(&ball->gameObject());
        engine.RunFrames(1);
    }
}

// Nothing in the world can keep a ball up that long; should something do, the turn still ends.
TEST_F(WeaponTest, ABallStillFlyingAfterThirtySecondsIsLandedWithALoggedLine) {
    LogCapture log;
    Weapon* ball = Launch({0, 0}, {0, 1});
    ball->distanceMoving = 1e9f;  // a segment that never ends
    ball->direction = {0, 0};
    // 29 s of frames without a landing, then at most 2 s more, which places the limit between 29
    // and 31 s.
    ASSERT_FALSE(RunUntil([&] { return Landed(); }, 29 * 60));
    ASSERT_TRUE(RunUntil([&] { return Landed(); }, 2 * 60));
    EXPECT_EQ(ball->transform().position(), Vector3(0, -7.4f, 0));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("without landing"), std::string::npos) << log.lines[0];
    // The flight is restarted without going through the pool. If the time already flown were
    // carried over, the ball would be landed again within these 60 frames.
    ball->isMoving = true;  // a later flight has its own 30 s
    engine.RunFrames(60);
    EXPECT_TRUE(ball->isMoving);
}

TEST_F(WeaponTest, AMovingOrTeleportingTileThatLeftTheHitPointIsPassed) {
    struct Case {
        int kind;
        float moved;  // upwards, after the segment was cast at it
        bool hit;
    };
    const Case cases[] = {
        {tarrow::Tile::kTeleport, 1.35f, false},
        {tarrow::Tile::kMoving, 1.35f, false},
        // The hit point was on its lower face, 0.65 below its centre: 0.9 is still within 1.34 / sqrt(2).
        {tarrow::Tile::kTeleport, 0.25f, true},
        {0, 1.35f, true},  // other kinds never move between casts
    };
    for (const Case& c : cases) {
        tarrow::Tile* tile = MakeTile({0, 2}, 5, c.kind);
        Weapon* ball = Launch({0, -3}, {0, 1});
        // Moved after the cast, so the ball's segment still ends at the tile's old lower face.
        tile->transform().SetPosition({0, 2 + c.moved, 0});
        ArriveAndResolve(*ball);
        EXPECT_EQ(tile->number, c.hit ? 4 : 5) << c.kind << " " << c.moved;
        if (!c.hit) {
            // The next cast skips the tile, even though it still stands on the line.
            EXPECT_TRUE(ball->hitTarget.collider->CompareTag("SideWall3"));
            EXPECT_GT(ball->direction.y, 0);
        }
        engine::Destroy(&tile->gameObject());
        engine.RunFrames(1);
        pools->Deactivate(ball->gameObject());
    }
}

// The two directions are (-1, 1) and (1, 1), not scaled to unit length. The new ball starts from
// the item's centre, not from the point on its rim where the first ball struck.
TEST_F(WeaponTest, ASplitItemSendsTheBallLeftAndANewBallRightFromTheItem) {
    tarrow::Item* item = MakeItem({0, 0}, tarrow::Item_add1Weapon);
    Weapon* ball = Launch({0, -3}, {0, 1});
    ArriveAndResolve(*ball);
    EXPECT_FLOAT_EQ(ball->direction.x, -1);
    EXPECT_FLOAT_EQ(ball->direction.y, 1);
    // Launch doesn't enter its ball in listWeapon, so the single entry is the ball made by the
    // split.
    ASSERT_EQ(player->listWeapon.size(), 1u);
    Weapon* split = player->listWeapon[0].get();
    EXPECT_TRUE(split->isMoving);
    EXPECT_EQ(split->direction, Vector2(1, 1));
    EXPECT_EQ(split->vtStart, Vector2(0, 0));
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(Count(EventID::OnAddWeapon), 1);
}

class MovingTileTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        MakeBoardAndPlayer();
        // The moving tiles here are put straight into the world, so the board's flag for them is
        // set by hand.
        board->check_Exist_TileMoving = true;
    }
};

// The cast was made while the way was clear, so the ball's segment ends at the top wall and the
// tile can be noticed just in flight. The turn comes below y = -0.6, at about the tile's lower
// face, and gives the ball a new segment down to the floor.
TEST_F(MovingTileTest, ATileThatSlidesIntoTheBallsWayTurnsItWithoutDamage) {
    Weapon* ball = Launch({0, -4}, {0, 1});
    ASSERT_TRUE(ball->hitTarget.collider->CompareTag("SideWall3"));
    tarrow::Tile* tile = MakeTile({0, 0}, 5, tarrow::Tile::kMoving);
    ASSERT_TRUE(RunUntil([&] { return ball->direction.y < 0; }, 60));
    EXPECT_EQ(tile->number, 5);
    EXPECT_EQ(ball->objectMovingTarget.get(), &tile->gameObject());
    EXPECT_LT(ball->transform().position().y, -0.6f);
    EXPECT_TRUE(ball->hitTarget.collider->CompareTag("Platform"));
}

TEST_F(MovingTileTest, TheProbeTurnsABallOnlyOnceInARowForTheSameTile) {
    Weapon* ball = Launch({0, -4}, {0, 1});
    tarrow::Tile* tile = MakeTile({0, 0}, 5, tarrow::Tile::kMoving);
    // This first turn is what makes the ball remember the tile in objectMovingTarget; the second
    // half relies on that memory.
    ASSERT_TRUE(RunUntil([&] { return ball->direction.y < 0; }, 60));

    // Sent up at the same tile again on a segment that skips it: the probe lets it through.
    ball->transform().SetPosition({tile->transform().position().x, -4, 0});
    ball->vtStart = ball->transform().position();
    ball->direction = {0, 1};
    // The cast is told what to skip by a hit, and filling in the collider is enough for that.
    engine::RaycastHit2D onTile;
    onTile.collider = tile->gameObject().GetComponent<engine::Collider2D>();
    const tarrow::ParamMovingWeapon next =
        player->paramMovingTarget(ball->vtStart, ball->direction, onTile, 1);
    ball->vtEnd = next.vtTarget;
    ball->hitTarget = next.hitTarget;
    ball->distanceMoving = Vector2::Distance(ball->vtStart, ball->vtEnd);
    // Past y = 1 and still rising with the number at 5, the ball was neither turned nor counted as
    // a hit.
    ASSERT_TRUE(RunUntil([&] { return ball->transform().position().y > 1; }, 60));
    EXPECT_GT(ball->direction.y, 0);
    EXPECT_EQ(tile->number, 5);
}

TEST_F(MovingTileTest, TheBlackHoleLetsTheBallOutOfAnotherOneAndItMayGoDown) {
    tarrow::Item* entry = MakeItem({-3, 0}, tarrow::Item_BlackHole);
    tarrow::Item* exit = MakeItem({3, 1}, tarrow::Item_BlackHole);
    entry->gridPosition = {1, 1};
    exit->gridPosition = {5, 2};
    // Both holes are entered in the board's map by hand, under the same grid positions that the
    // items carry.
    board->dictionaryMap[entry->gridPosition] = &entry->gameObject();
    board->dictionaryMap[exit->gridPosition] = &exit->gameObject();
    engine::Random::SetSource([] { return 0xFFFFFFFFu; });  // the high end of every draw: x 1.1, y -1
    Weapon* ball = Launch({-3, -4}, {0, 1});
    ArriveAndResolve(*ball);
    // Seeding again replaces the fixed source before the rest of the flight. TearDown does the
    // same should an assertion end the test early.
    engine::Random::Seed(5);
    EXPECT_EQ(ball->vtStart, Vector2(3, 1));
    EXPECT_EQ(ball->direction, Vector2(1.1f, -1));
    ASSERT_TRUE(ball->hitTarget);
    // The new segment starts inside the exit's own collider, so the cast must pass over it, and
    // the exit must still be in the item layer afterwards.
    EXPECT_NE(&ball->hitTarget.collider->gameObject(), &exit->gameObject());
    EXPECT_EQ(exit->gameObject().layer(), tarrow::GameLayers::Number(tarrow::GameLayers::kItem));
    EXPECT_TRUE(RunUntil([&] { return Count(EventID::OnCollisionPlatform) > 0; }, 300));
}

}  // namespace
}  // namespace shootingtest
