/*
 * Throws the Boomb52 projectile through real touches and engine frames, then checks where it blows
 * up, what it does to the board and what it costs. The tests follow player->playerState: arming
 * leads to ItemSupport, a release with a preview to Shooter, and the end of the board's move, a
 * cancel or a fruitless flight back to Standard. The button's stock tells the outcomes apart,
 * since it drops from 2 to 1 only when the projectile explodes. Most tests arm first, throw next
 * and then run frames until an event or a state shows up.
 */
#include "skills/TargetedSkillFixture.h"

namespace shootingtest {
namespace {

using tarrow::ObjectPools;

class Boomb52Test : public TargetedSkillTest {
protected:
    // Aims from the gun at `degrees` and lifts the finger, as the player throws.
    void Throw(float degrees) {
        // A frame must run between touch down and touch up, because the aim and its preview are
        // worked out while the finger is down and the release acts on them.
        engine::Input::InjectTouchDown(0, Screen(AimPoint(degrees)));
        engine.RunFrames(1);
        engine::Input::InjectTouchUp(0, Screen(AimPoint(degrees)));
        engine.RunFrames(1);
    }
    // The blast is recognised by the board-up event that comes with it, so a false result also
    // means that the board was not told to move.
    bool Exploded() const { return Count(EventID::OnMovingMap_Up) > 0; }
    // Reads the first effect in the pool slot, so it is meant to be called once Exploded() has
    // turned true.
    Vector2 BlastAt() const {
        return pools->listPool.at(ObjectPools::SlotEffBoomb52).at(0)->transform().position();
    }
};

TEST_F(Boomb52Test, ItPassesATileThatTeleportedAwayExplodesAtTheNextAndMovesTheBoardUpOnce) {
    // Both tiles stand on the vertical line x = 0, the teleport one nearer the gun. Its number 10
    // must survive, while 500 on the other shows that the blast does not count down hits.
    tarrow::Tile* teleport = BoardTile({3, 3}, {0, -1}, 10, tarrow::Tile::kTeleport);
    tarrow::Tile* beyond = BoardTile({3, 1}, {0, 2}, 500);
    Arm(tarrow::Skill_Boomb52);
    ASSERT_NE(Projectile(), nullptr);
    EXPECT_TRUE(player->isBoomb52);
    EXPECT_EQ(Vector2(player->ojBoomb52->transform().position()), Vector2(player->GunPosition()));
    EXPECT_EQ(player->playerState, PlayerState::ItemSupport);

    engine::Input::InjectTouchDown(0, Screen(AimPoint(0)));
    engine.RunFrames(1);
    // Proves that the aim really ended on the teleport tile. Without this, flying past its old
    // place would show nothing.
    ASSERT_EQ(player->targetHitMoving.collider->gameObject().GetInstanceID(),
              teleport->gameObject().GetInstanceID());
    EXPECT_GT(player->NumberDotShown(), 0) << "the throw is previewed like a volley";
    teleport->transform().SetPosition({2.68f, -1, 0});  // it jumps away after the aim was cast
    engine::Input::InjectTouchUp(0, Screen(AimPoint(0)));
    engine.RunFrames(1);
    EXPECT_EQ(player->playerState, PlayerState::Shooter);
    EXPECT_FALSE(player->isBoomb52);
    EXPECT_EQ(player->NumberDotShown(), 0);

    // Taken before the blast, as the board starts to move with it and the height is compared again
    // after the move.
    const float boardY = board->transform().position().y;
    ASSERT_TRUE(RunUntil([&] { return Exploded(); }, 120));
    EXPECT_EQ(teleport->number, 10);
    EXPECT_TRUE(Shown(teleport));
    EXPECT_FALSE(Shown(beyond)) << "the board's blast breaks it whatever its number";
    // The tile's centre is at y = 2 and its lower face 0.65 below that, which gives 1.35.
    EXPECT_LT(Vector2::Distance(BlastAt(), {0, 1.35f}), 1e-3f) << "on the face it reached";
    EXPECT_EQ(button->number, 1);
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(player->ojBoomb52) << "the next use makes a new one";
    EXPECT_TRUE(board->checkMovingUp);
    EXPECT_EQ(player->playerState, PlayerState::Shooter) << "until the board has moved";

    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndMovingMap) > 0; }, 120));
    // The state is read one frame after the event rather than in the same frame.
    engine.RunFrames(1);
    EXPECT_EQ(player->playerState, PlayerState::Standard);
    EXPECT_FLOAT_EQ(board->transform().position().y, boardY + 1.34f);
    EXPECT_EQ(Count(EventID::OnMovingMap_Up), 1);
    // The board moved up once, yet the throw is no volley: none of the events that start, prolong
    // or end one may be posted.
    EXPECT_EQ(Count(EventID::OnEndTurn), 0);
    EXPECT_EQ(Count(EventID::OnStartShooter), 0);
    EXPECT_EQ(Count(EventID::OnShooterFor5Minutes), 0);

    // A second projectile in the same turn is refused; after the turn's end it is taken again.
    bus->PostEvent(EventID::OnSkillBoomb52);
    engine.RunFrames(7);
    EXPECT_FALSE(player->ojBoomb52);
    EXPECT_FALSE(player->isBoomb52);
    EXPECT_EQ(player->playerState, PlayerState::Standard);
    // The blast left checkMovingUp set, and the turn's end clears it. That separates the refused
    // request above from the accepted one below.
    bus->PostEvent(EventID::OnEndTurn);
    EXPECT_FALSE(board->checkMovingUp);
    player->playerState = PlayerState::Standard;
    bus->PostEvent(EventID::OnSkillBoomb52);
    EXPECT_TRUE(player->isBoomb52);
    EXPECT_TRUE(player->ojBoomb52);
}

TEST_F(Boomb52Test, TheFloorSendsItBackUpLikeAWallAndAnItemStopsIt) {
    GameObject* item = &MakeItem({0, 2}, tarrow::Item_Weight)->gameObject();
    Arm(tarrow::Skill_Boomb52);
    tarrow::ItemSupport_Boomb52* bomb = Projectile();
    ASSERT_NE(bomb, nullptr);
    // Thrown straight down from just above the floor.
    bomb->transform().SetPosition({0, -5, 0});
    // A release normally fills these fields; here they are set by hand to get a straight downward
    // flight. Start and direction come first because the cast below uses them, and the end point,
    // hit and distance are then taken from its result. isMoving goes last, when the flight is
    // complete.
    bomb->vtStart = {0, -5};
    bomb->direction = {0, -1};
    const tarrow::ParamMovingWeapon floor = player->paramMovingTarget(bomb->vtStart, bomb->direction, {}, 0);
    ASSERT_TRUE(floor.hitTarget.collider->CompareTag("Platform"));
    bomb->vtEnd = floor.vtTarget;
    bomb->hitTarget = floor.hitTarget;
    bomb->distanceMoving = Vector2::Distance(bomb->vtStart, bomb->vtEnd);
    bomb->isMoving = true;
    player->playerState = PlayerState::Shooter;

    ASSERT_TRUE(RunUntil([&] { return Exploded(); }, 120));
    EXPECT_EQ(Count(EventID::OnCollisionPlatform), 0);
    // The item's centre is at y = 2, so a blast at 1.6 lies 0.4 below it. The projectile therefore
    // came from underneath, after turning round at the floor.
    EXPECT_LT(Vector2::Distance(BlastAt(), {0, 1.6f}), 1e-3f) << "on the item's rim";
    EXPECT_TRUE(item->activeInHierarchy()) << "the blast breaks tiles only";
}

TEST_F(Boomb52Test, AMovingTileThatSlidesIntoItsWayIsWhereItExplodes) {
    board->check_Exist_TileMoving = true;
    Arm(tarrow::Skill_Boomb52);
    Throw(0);
    // The aim met only the top wall, so the flight's planned end lies far beyond the place where
    // the tile is put next.
    ASSERT_TRUE(player->targetHitMoving.collider->CompareTag("SideWall3"));
    // The tile appears only once the projectile is under way. Placed earlier, it would have been
    // found by the aim itself.
    ASSERT_TRUE(RunUntil([&] { return player->ojBoomb52->transform().position().y > -3; }, 60));
    tarrow::Tile* slider = BoardTile({3, 3}, {0, 0}, 40, tarrow::Tile::kMoving);
    ASSERT_TRUE(RunUntil([&] { return Exploded(); }, 60));
    // The tile's centre is at y = 0 and its lower face near -0.65, so anything below -0.6 means
    // that the blast came at that face and not inside or past the tile.
    EXPECT_LT(BlastAt().y, -0.6f);
    EXPECT_FALSE(Shown(slider));
    EXPECT_EQ(Count(EventID::OnAddScore), 0);
}

// Straight up an empty board it would bounce between the top wall and the floor for ever; one floor
// rebound is allowed, the second gives it back.
TEST_F(Boomb52Test, AThrowThatMeetsNothingButWallsIsGivenBackWithTheStockKept) {
    Arm(tarrow::Skill_Boomb52);
    Throw(0);
    ASSERT_EQ(player->playerState, PlayerState::Shooter);
    // Keeps its own reference, because the player drops ojBoomb52 when the throw is given back.
    // The object itself is checked a frame later.
    engine::Ref<GameObject> thrown = player->ojBoomb52;
    ASSERT_TRUE(RunUntil([&] { return player->playerState == PlayerState::Standard; }, 600));
    EXPECT_FALSE(Exploded());
    EXPECT_FALSE(player->ojBoomb52);
    engine.RunFrames(1);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(button->number, 2);
    EXPECT_FALSE(Lit());
}

TEST_F(Boomb52Test, AThrowWithoutAPreviewKeepsItWaitingAndCancellingPutsItAwayWithTheStockKept) {
    Arm(tarrow::Skill_Boomb52);
    Throw(89);  // too flat: no preview
    EXPECT_EQ(player->playerState, PlayerState::ItemSupport);
    EXPECT_TRUE(player->isBoomb52);
    EXPECT_FALSE(Projectile()->isMoving);

    struct Case {
        bool thrown;
    };
    // The order matters: the first case cancels the projectile still waiting after the flat throw
    // above, and the second has to arm a new one.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.thrown ? "in flight" : "waiting");
        if (c.thrown) {
            Arm(tarrow::Skill_Boomb52);
            Throw(10);
            engine.RunFrames(10);
            ASSERT_TRUE(Projectile()->isMoving);
        }
        engine::Ref<GameObject> thrown = player->ojBoomb52;
        button->ClickButton();  // pressed again while lit
        EXPECT_EQ(player->playerState, PlayerState::Standard);
        EXPECT_FALSE(player->isBoomb52);
        EXPECT_FALSE(player->ojBoomb52);
        // Long enough for a projectile that was still flying to reach something and explode, so
        // the checks below would notice one left behind.
        engine.RunFrames(120);
        EXPECT_FALSE(thrown);
        EXPECT_FALSE(Exploded());
        EXPECT_EQ(player->playerState, PlayerState::Standard);
        EXPECT_EQ(button->number, 2);
    }
}

TEST_F(Boomb52Test, ALevelResetPutsTheMarkerAndTheProjectileAway) {
    Arm(tarrow::Skill_Boomb52);
    Throw(10);
    // Starts the marker on a glide, so that the reset has to stop a movement as well as hide the
    // object.
    player->hove->Init(icon);
    player->hove->GlideTo({1, 1, 0});
    engine::Ref<GameObject> thrown = player->ojBoomb52;
    player->ResetGame();
    engine.RunFrames(120);
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(player->ojBoomb52);
    EXPECT_FALSE(Marker().gameObject().activeSelf());
    EXPECT_FALSE(Marker().isGliding);
    EXPECT_FALSE(Exploded());
}

}  // namespace
}  // namespace shootingtest
