// The gun's turn: the volley, the landings, the move under the first landing and the end of the turn.
#include "core/PlayField.h"
#include "shooting/ShootingFixture.h"

#include <cmath>

namespace shootingtest {
namespace {

// A turn is driven here in two ways: Shoot plays a whole volley, while direct calls of
// WeapoinCollisionPlatform report landings without any flight. The second way gives exact control
// over how many landings arrive and when.
class PlayerTurnTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        MakePlayer();
        // Standard is the state a shot starts from. A release changes it to Shooter, the turn's
        // end to Idle, and OnEndMovingMap back to Standard.
        player->playerState = PlayerState::Standard;
    }
    bool AllLanded() const {
        return std::none_of(player->listWeapon.begin(), player->listWeapon.end(),
                            [](const auto& w) { return w->isMoving; });
    }
};

TEST_F(PlayerTurnTest, ALevelBeginsWithItsBallsAtTheGunTheFirstDrawnOnTop) {
    // The level has to exist before InitWhenPlayGame runs, as the three balls expected below come
    // from its numberWeapon.
    NewGameObject("GameLevel")->AddComponent<tarrow::GameLevel>()->numberWeapon = 3;
    tarrow::GameLevel::gameState = tarrow::GameState::GamePlay;
    player->InitWhenPlayGame();
    ASSERT_EQ(player->listWeapon.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Weapon& ball = *player->listWeapon[i];
        EXPECT_EQ(Vector2(ball.transform().position()), Vector2(player->GunPosition()));
        EXPECT_EQ(ball.theSpriteRenderer->sortingOrder, i == 0 ? 3 : 2);
        EXPECT_EQ(ball.theSpriteRenderer->sprite, tarrow::Player::spriteWeapon);
        EXPECT_FALSE(ball.isMoving);
    }
}

TEST_F(PlayerTurnTest, TheVolleyLeavesOneBallEveryTenthOfASecondAfterTheRelease) {
    GiveBalls(4);
    Shoot(30);
    ASSERT_EQ(player->playerState, PlayerState::Shooter);
    ASSERT_EQ(Count(EventID::OnStartShooter), 1);
    const float release = Of(EventID::OnStartShooter)[0].time;
    // -1 marks a ball that hasn't left yet. A ball still at -1 when the last one flies would fail
    // the timing check below.
    std::vector<float> launched(4, -1);
    RunUntil([&] {
        for (std::size_t i = 0; i < launched.size(); ++i)
            if (launched[i] < 0 && player->listWeapon[i]->isMoving) launched[i] = engine::Time::time();
        return launched.back() >= 0;
    });
    // The first ball also waits its tenth: the four leave at 0.1, 0.2, 0.3 and 0.4 s. A launch is
    // noticed only after a frame, so one step of lag is allowed.
    for (std::size_t i = 0; i < launched.size(); ++i)
        EXPECT_NEAR(launched[i] - release, 0.1f * static_cast<float>(i + 1), kStep + 1e-4f) << "ball " << i;
    EXPECT_TRUE(player->listVtDot.empty()) << "the volley forgets the aim after its last ball";
}

TEST_F(PlayerTurnTest, TheTurnEndsOnce0_3sAfterTheLastLandingWithTheGunUnderTheFirst) {
    GiveBalls(3);
    Shoot(20);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    // Runs on past the end so that a second OnEndTurn would show up in the count.
    engine.RunFrames(30);
    const auto landings = Of(EventID::OnCollisionPlatform);
    ASSERT_EQ(landings.size(), 3u);
    ASSERT_EQ(Count(EventID::OnEndTurn), 1);
    EXPECT_NEAR(Of(EventID::OnEndTurn)[0].time - landings.back().time, 0.3f, kStep + 1e-4f);
    // The payload of OnCollisionPlatform is the x of the landing, and the first one decides where
    // the gun goes.
    EXPECT_NEAR(player->GunPosition().x, landings.front().payload, 1e-4f);
    EXPECT_EQ(player->playerState, PlayerState::Idle);
    EXPECT_EQ(player->numberWeapon_Platform, 0);
    for (const auto& ball : player->listWeapon)
        EXPECT_EQ(Vector2(ball->transform().position()), Vector2(player->GunPosition()))
            << "gathered at the gun";

    bus->PostEvent(EventID::OnEndMovingMap);
    EXPECT_EQ(player->playerState, PlayerState::Standard);
}

// With one ball the first landing is also the last, so the same call has to set the gun's target
// and start the end of the turn.
TEST_F(PlayerTurnTest, AVolleyOfOneBallBothMovesTheGunAndEndsTheTurn) {
    GiveBalls(1);
    Shoot(-40);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    engine.RunFrames(30);
    EXPECT_NEAR(player->GunPosition().x, Of(EventID::OnCollisionPlatform)[0].payload, 1e-4f);
}

TEST_F(PlayerTurnTest, TheGunStaysInsideTheFloorAfterALanding) {
    struct Case {
        float gunLocalX, landing, playerX;
    };
    // With the gun 0.5 to the right, the lower bound moves to -4.5 - 0.5 = -5, while the upper one
    // stays at 4.5.
    const Case cases[] = {
        {0, 6, 4.5f},
        {0, -6, -4.5f},
        {0, 1.25f, 1.25f},
        // The lower bound follows the gun's offset, the upper one does not.
        {0.5f, 6, 4.5f},
        {0.5f, -6, -5.f},
    };
    GiveBalls(2);  // so one landing does not end the turn
    for (const Case& c : cases) {
        player->Gun->transform().SetLocalPosition({c.gunLocalX, 0, 0});
        // Makes each case a first landing again. Without this the second case would keep the first
        // one's target, and the count would reach the two balls and end the turn.
        player->numberWeapon_Platform = 0;
        player->WeapoinCollisionPlatform(c.landing);
        // The target is set within the call, so it can be checked without running frames for the
        // move.
        EXPECT_FLOAT_EQ(player->target.x, c.playerX) << c.gunLocalX << " " << c.landing;
    }
}

TEST_F(PlayerTurnTest, OnlyTheFirstLandingDecidesEvenALostBallAtZero) {
    GiveBalls(3);
    // Zero is a real landing place here. Code that took a target of 0 to mean "not landed yet"
    // would let the landing at 3 move the gun.
    player->WeapoinCollisionPlatform(0);
    player->WeapoinCollisionPlatform(3);
    EXPECT_FLOAT_EQ(player->target.x, 0);
}

// One landing too many (a ball counted twice) within the 0.3 s before the turn end: the turn still ends once,
// so the board advances one row and a completed level completes once.
TEST_F(PlayerTurnTest, ALandingBeyondTheCountDoesNotEndTheTurnASecondTime) {
    GiveBalls(2);
    // The second landing completes the count and starts the 0.3 s wait; the third comes six frames
    // later, while that wait is still running.
    for (int landing = 0; landing < 3; ++landing) {
        player->WeapoinCollisionPlatform(0);
        engine.RunFrames(6);
    }
    engine.RunFrames(60);
    EXPECT_EQ(Count(EventID::OnEndTurn), 1);
    // The next volley ends its own turn as before.
    for (int landing = 0; landing < 2; ++landing) player->WeapoinCollisionPlatform(0);
    engine.RunFrames(60);
    EXPECT_EQ(Count(EventID::OnEndTurn), 2);
}

TEST_F(PlayerTurnTest, FastForwardIsOfferedOnce2_5sAfterTheRelease) {
    GiveBalls(1);
    Shoot(10);
    const float release = Of(EventID::OnStartShooter)[0].time;
    // Gives the only ball of the volley, due 0.1 s after the release, time to leave before another
    // is handed over.
    engine.RunFrames(12);
    // A ball that never flies keeps the turn from ending.
    GiveBalls(1);
    // Waiting for more than twice the 2.5 s delay would expose an offer that repeats, since a
    // second one would come at 5 s.
    RunUntil([&] { return engine::Time::time() - release > 6; });
    // Despite the name of the event, the delay is 2.5 seconds of game time.
    ASSERT_EQ(Count(EventID::OnShooterFor5Minutes), 1);
    EXPECT_NEAR(Of(EventID::OnShooterFor5Minutes)[0].time - release, 2.5f, kStep + 1e-4f);
}

// What the label under the gun reads now.
std::string CountShown(const Player& player) {
    const engine::Transform* label = player.transform().Find("NumberWeapon");
    // A missing label gets a text of its own, so that it can't be mistaken for a label that shows
    // nothing.
    return label ? label->gameObject().GetComponent<engine::TextRenderer>()->text : "no label";
}

TEST_F(PlayerTurnTest, TheCountUnderTheGunGoesDownAsTheVolleyLeavesAndComesBackWithTheEarnedBall) {
    GiveBalls(3);
    // The ball is earned before the shot but must stay out of the count until the turn ends, which
    // is why the label still reads x3 a frame later.
    bus->PostEvent(EventID::OnAddNumberEndTurn);
    engine.RunFrames(1);
    EXPECT_EQ(CountShown(*player), "x3");
    Shoot(20);
    std::vector<std::string> seen{CountShown(*player)};
    // The condition doubles as a sampler and notes each change of the label's text. The split ball
    // is added once, because the list then holds four balls instead of three. Three fired, one
    // split and one earned make the final x5.
    RunUntil([&] {
        if (CountShown(*player) != seen.back()) seen.push_back(CountShown(*player));
        // A ball split off in the air once the volley has all left, as the split item adds one.
        if (seen.back().empty() && player->listWeapon.size() == 3)
            player->listWeapon.push_back(Launch({0, 0}, {1, 1}));
        return Count(EventID::OnEndTurn) > 0;
    });
    engine.RunFrames(1);
    // Nothing shows while every ball is out, the split one too; at the turn's end the split ball and the
    // earned one join the count.
    EXPECT_EQ(seen, (std::vector<std::string>{"x3", "x2", "x1", "", "x5"}));
}

TEST_F(PlayerTurnTest, TheCountUnderTheGunComesBackWhenItsLabelIsOverwrittenWithTheCountUnchanged) {
    GiveBalls(3);
    engine.RunFrames(1);
    const engine::Transform* label = player->transform().Find("NumberWeapon");
    ASSERT_NE(label, nullptr);
    // The player's count stays at 3, so a label refreshed only when the count changes would keep
    // this text.
    label->gameObject().GetComponent<engine::TextRenderer>()->text = "x99";
    engine.RunFrames(1);
    EXPECT_EQ(CountShown(*player), "x3");
}

TEST_F(PlayerTurnTest, BallsEarnedInATurnArriveAtTheGunWithThePercentBonus) {
    GiveBalls(1);
    player->isPercent = true;
    // The events only raise numberAddWeaponEndTurn. The turn's end pays them out as balls, 1 + 3 =
    // 4, posts OnAddWeapon for each and sets the counter back to zero.
    for (int i = 0; i < 3; ++i) bus->PostEvent(EventID::OnAddNumberEndTurn);
    Shoot(15);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    EXPECT_EQ(player->listWeapon.size(), 4u);
    EXPECT_EQ(Count(EventID::OnAddWeapon), 3);
    EXPECT_EQ(player->numberAddWeaponEndTurn, 0);
    // Starts at 1 because the ball at 0 was there before the turn and isn't one of the earned
    // balls that carry the bonus.
    for (std::size_t i = 1; i < player->listWeapon.size(); ++i) {
        EXPECT_EQ(player->listWeapon[i]->percent, tarrow::Player::percentWeapon + 50);
        EXPECT_EQ(Vector2(player->listWeapon[i]->transform().position()), Vector2(player->GunPosition()));
    }
}

TEST_F(PlayerTurnTest, ThePowerSkillLastsOneVolley) {
    GiveBalls(2);
    // The skill reaches balls already at the gun within the event itself; no frame has to run
    // before the flag and the sprite change.
    bus->PostEvent(EventID::OnSkillPower);
    ASSERT_TRUE(player->listWeapon[0]->isPower);
    EXPECT_EQ(player->listWeapon[0]->theSpriteRenderer->sprite, player->spritePower);
    Shoot(5);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    // The player's flag has to be cleared along with those of the balls, and the sprite has to go
    // back to the common one.
    EXPECT_FALSE(player->isPower);
    EXPECT_FALSE(player->listWeapon[0]->isPower);
    EXPECT_EQ(player->listWeapon[0]->theSpriteRenderer->sprite, tarrow::Player::spriteWeapon);
}

TEST_F(PlayerTurnTest, TheMagnetCallsEveryBallBackAndEndsTheTurnOnce) {
    GiveBalls(3);
    Shoot(25);
    engine.RunFrames(20);  // two in the air, one still at the gun
    bus->PostEvent(EventID::OnClickMagnet);
    // Checked before another frame runs: the recall stops the balls within the event.
    for (const auto& ball : player->listWeapon) EXPECT_FALSE(ball->isMoving);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    // Time for the third ball's launch or a late landing to come through, if the recall had left
    // either pending; that could end the turn again.
    engine.RunFrames(60);
    EXPECT_EQ(Count(EventID::OnEndTurn), 1);
    for (const auto& ball : player->listWeapon)
        EXPECT_EQ(Vector2(ball->transform().position()), Vector2(player->GunPosition()));
}

// A big volley is still leaving when the magnet's button comes, 2.5 s after the release.
TEST_F(PlayerTurnTest, ARecallMidVolleyKeepsTheBallsNotYetGoneAtTheGun) {
    GiveBalls(30);
    Shoot(25);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnShooterFor5Minutes) > 0; }));
    // At 0.1 s apiece thirty balls need 3 s to leave, so after 2.5 s about five are still waiting.
    // This guards the setup: with all balls gone the test would prove nothing.
    ASSERT_FALSE(player->listWeapon.back()->isMoving) << "the last balls are still at the gun";
    bus->PostEvent(EventID::OnClickMagnet);
    ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > 0; }));
    // Outlasts the rest of the volley, so that a launch the recall failed to cancel would be seen
    // as a moving ball or a second turn end.
    engine.RunFrames(120);
    EXPECT_EQ(Count(EventID::OnEndTurn), 1);
    for (const auto& ball : player->listWeapon) {
        EXPECT_FALSE(ball->isMoving);
        EXPECT_EQ(Vector2(ball->transform().position()), Vector2(player->GunPosition()));
    }
    EXPECT_EQ(CountShown(*player), "x30");
}

TEST_F(PlayerTurnTest, ALevelResetPutsEverythingBackAndNoLateTurnEndFollows) {
    GiveBalls(2);
    player->isGlasses = player->isPercent = true;
    Shoot(30);
    // With both balls down the turn's end is already pending, so the reset falls within its 0.3 s
    // wait.
    RunUntil([&] { return Count(EventID::OnCollisionPlatform) == 2; });
    // A sped-up game must not carry its speed into the next level.
    engine::Time::timeScale = 5;
    player->ResetGame();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(player->listWeapon.empty());
    EXPECT_FALSE(player->isGlasses || player->isPercent);
    EXPECT_EQ(player->playerState, PlayerState::Idle);
    EXPECT_EQ(player->transform().position(), Vector3(0, tarrow::PlayField::kGunY, 0));
    EXPECT_EQ(Count(EventID::OnCharacterAnmIdle), 1);
    // Runs past the moment the pending turn end was due; it must have been dropped by the reset,
    // or it would hit the fresh level.
    engine.RunFrames(60);
    EXPECT_EQ(Count(EventID::OnEndTurn), 0);
}

}  // namespace
}  // namespace shootingtest
