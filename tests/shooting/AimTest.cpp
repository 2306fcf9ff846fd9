// Aiming: which aims are taken, the first segment the volley will fly, and the dots of the preview.
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shooting/ShootingFixture.h"

namespace shootingtest {
namespace {

class AimTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        MakePlayer();
        player->playerState = PlayerState::Standard;
    }
    void AimAt(Vector2 world) { player->HandleTouchDown(Screen(world)); }
};

TEST_F(AimTest, AimsWithin85DegreesOfUpAndAtLeast1_3UnitsLongAreTaken) {
    struct Case {
        float degrees, length;
        bool valid;
    };
    const Case cases[] = {
        {0, 5, true},        {84.99f, 5, true}, {85, 5, true},     {-85, 5, true},     {85.01f, 5, false},
        {-85.01f, 5, false}, {120, 5, false},   {30, 1.31f, true}, {30, 1.29f, false},
    };
    for (const Case& c : cases) {
        AimAt(AimPoint(c.degrees, c.length));
        EXPECT_EQ(player->listVtDot.size(), c.valid ? 2u : 0u) << c.degrees << " " << c.length;
        EXPECT_EQ(player->NumberDotShown() > 0, c.valid) << c.degrees << " " << c.length;
    }
}

TEST_F(AimTest, TheFirstSegmentRunsFromTheGunToTheFirstCollision) {
    AimAt(AimPoint(0));
    ASSERT_EQ(player->listVtDot.size(), 2u);
    EXPECT_EQ(player->listVtDot[0], Vector2(player->GunPosition()));
    EXPECT_NEAR(player->listVtDot[1].y, kTop, 1e-4f);
    ASSERT_TRUE(player->targetHitMoving);
    EXPECT_TRUE(player->targetHitMoving.collider->CompareTag("SideWall3"));
}

TEST_F(AimTest, DotsLie0_6ApartUpTo40AndNoneOnASegmentShorterThanTwoGaps) {
    const float gun = player->GunPosition().y;
    // Straight up: 11.508 units to the top, so 20 dots.
    AimAt(AimPoint(0));
    EXPECT_EQ(player->NumberDotShown(), 20);
    EXPECT_NEAR(player->listDotPrefabs[1]->transform().position().y - gun, 0.6f, 1e-4f);

    // With glasses the path goes on for three collisions: 20 dots up, 19 more down (the wall point
    // carries none), and the one left over is too few for the third segment.
    player->isGlasses = true;
    AimAt(AimPoint(0));
    EXPECT_EQ(player->listVtDot.size(), 4u);
    EXPECT_EQ(player->NumberDotShown(), 39);

    // A tile 0.5 in front of the gun: a valid launch without a single dot.
    player->isGlasses = false;
    MakeTile({0, gun + 0.5f + 0.65f}, 3);
    AimAt(AimPoint(0));
    EXPECT_EQ(player->listVtDot.size(), 2u);
    EXPECT_EQ(player->NumberDotShown(), 0);
}

TEST_F(AimTest, EachAimShowsExactlyTheFirstDotsOfThePoolItsPreviewNeeds) {
    // Longer, shorter, invalid and valid again: whatever the preview before, only its own dots stay.
    struct Step {
        bool glasses;
        float degrees;
        int dots;
    };
    const Step steps[] = {{true, 0, 39}, {false, 0, 20}, {true, 0, 39}, {false, 89, 0}, {false, 0, 20}};
    for (const Step& s : steps) {
        player->isGlasses = s.glasses;
        AimAt(AimPoint(s.degrees));
        for (int i = 0; i < static_cast<int>(player->listDotPrefabs.size()); ++i)
            EXPECT_EQ(player->listDotPrefabs[i]->activeSelf(), i < s.dots) << s.degrees << " dot " << i;
    }
}

TEST_F(AimTest, GlassesCountThreeCollisionsButPassItemsWithoutCountingThem) {
    player->isGlasses = true;
    MakeItem({0, 0}, tarrow::Item_Rotate);
    AimAt(AimPoint(0));
    // Up through the item to the top, down through it to the floor, up through it to the top again.
    const float expected[] = {-0.4f, kTop, 0.4f, kFloor, -0.4f, kTop};
    ASSERT_EQ(player->listVtDot.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(player->listVtDot[i + 1].y, expected[i], 1e-3f) << i;
}

TEST_F(AimTest, AReleaseWithoutAPreviewFiresNothing) {
    GiveBalls(2);
    AimAt(AimPoint(89));
    player->HandleTouchUp();
    EXPECT_EQ(player->playerState, PlayerState::Standard);
    engine.RunFrames(30);
    EXPECT_EQ(Count(EventID::OnStartShooter), 0);
    for (const auto& ball : player->listWeapon) EXPECT_FALSE(ball->isMoving);
}

TEST_F(AimTest, TheMouseAimsAndFiresLikeAFinger) {
    GiveBalls(1);
    engine::Input::InjectMouseDown(Screen(AimPoint(20)));
    engine.RunFrames(1);
    EXPECT_TRUE(player->isMouse);
    EXPECT_EQ(player->listVtDot.size(), 2u);
    engine::Input::InjectMouseUp(Screen(AimPoint(20)));
    engine.RunFrames(1);
    EXPECT_FALSE(player->isMouse);
    EXPECT_EQ(player->playerState, PlayerState::Shooter);
}

TEST_F(AimTest, InputOverAControlNeitherAimsNorReleases) {
    CoverWithAControl();
    GiveBalls(1);

    engine::Input::InjectTouchDown(0, Screen(AimPoint(20)));
    engine.RunFrames(1);
    EXPECT_TRUE(player->listVtDot.empty());

    player->HandleTouchDown(Screen(AimPoint(20)));  // a valid aim taken before the panel came up
    engine::Input::InjectTouchUp(0, Screen(AimPoint(20)));
    engine.RunFrames(1);
    EXPECT_EQ(player->playerState, PlayerState::Standard);
    EXPECT_EQ(Count(EventID::OnStartShooter), 0);
}

TEST_F(AimTest, NoAimingOutsideGamePlay) {
    tarrow::GameLevel::gameState = tarrow::GameState::GameStart;
    engine::Input::InjectTouchDown(0, Screen(AimPoint(20)));
    engine.RunFrames(1);
    EXPECT_TRUE(player->listVtDot.empty());
}

}  // namespace
}  // namespace shootingtest
