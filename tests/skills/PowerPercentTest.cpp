/*
 * Checks two skills that change the balls themselves: power, which marks the first ball for one
 * volley, and percent, which raises each ball's bonus chance. They are paid for at different
 * moments, power when its volley ends and percent at the press, so the button's stock is read at
 * both points. Balls are given before the skill is pressed, then a volley is shot and the balls
 * are read again.
 */
#include "skills/TargetedSkillFixture.h"

#include <vector>

namespace shootingtest {
namespace {

class PowerPercentTest : public TargetedSkillTest {
protected:
    // percentWeapon is static and would carry its value into the next test.
    void TearDown() override {
        Player::percentWeapon = 0;
        TargetedSkillTest::TearDown();
    }
    // Shoots at `degrees` and waits for the turn's end; the board's move then gives the aim back.
    void Volley(float degrees) {
        // The count is taken before the shot, so a second call waits for a new turn end and not
        // for the one already recorded.
        const int ends = Count(EventID::OnEndTurn);
        Shoot(degrees);
        ASSERT_TRUE(RunUntil([&] { return Count(EventID::OnEndTurn) > ends; }));
        bus->PostEvent(EventID::OnEndMovingMap);
    }
    bool Powered(int ball) const { return player->listWeapon.at(ball)->isPower; }
};

TEST_F(PowerPercentTest, PowerChosenTwicePowersOnlyTheFirstBallForOneVolleyAndOneUse) {
    GiveBalls(3);
    Offer(tarrow::Skill_Power);
    button->ClickButton();
    bus->PostEvent(EventID::OnSkillPower);  // chosen again in the same aim
    EXPECT_TRUE(Powered(0));
    EXPECT_FALSE(Powered(1) || Powered(2));
    EXPECT_EQ(player->listWeapon[0]->theSpriteRenderer->sprite, player->spritePower);
    EXPECT_EQ(button->number, 2) << "taken when the volley is over";

    Volley(5);
    EXPECT_FALSE(player->isPower);
    EXPECT_FALSE(Powered(0));
    EXPECT_EQ(player->listWeapon[0]->theSpriteRenderer->sprite, Player::spriteWeapon);
    EXPECT_EQ(button->number, 1);
    EXPECT_FALSE(Lit());
    Volley(5);
    EXPECT_EQ(button->number, 1) << "the next volley is an ordinary one";
}

TEST_F(PowerPercentTest, CancellingPowerBeforeTheShotKeepsTheStock) {
    GiveBalls(2);
    Offer(tarrow::Skill_Power);
    button->ClickButton();
    button->ClickButton();  // pressed again while lit
    EXPECT_FALSE(player->isPower);
    EXPECT_FALSE(Powered(0));
    EXPECT_EQ(player->listWeapon[0]->theSpriteRenderer->sprite, Player::spriteWeapon);
    Volley(5);
    EXPECT_EQ(button->number, 2);
}

TEST_F(PowerPercentTest, PercentRaisesEveryBallsBonusChanceBy50UntilItsFirstLanding) {
    // The player's own chance is 10, so with the skill's 50 every ball should show 60, and 10
    // again after landing.
    Player::percentWeapon = 10;
    GiveBalls(2);
    MakeTile({0, 0}, 100);
    Offer(tarrow::Skill_Percent);
    button->ClickButton();
    EXPECT_EQ(button->number, 1) << "taken at the press";
    for (const auto& ball : player->listWeapon) EXPECT_EQ(ball->percent, 60);

    // The chance each hit is rolled with, read as the tile reports the hit.
    std::vector<int> chances;
    // The observer runs during the post, so it reads the chance as it stands at the hit. It
    // records every ball in flight, not just the one that hit.
    bus->postObserver = [this, &chances](EventID id, const EventFramework::EventParam&) {
        if (id != EventID::OnAddScore) return;
        for (const auto& ball : player->listWeapon)
            if (ball->isMoving) chances.push_back(ball->percent);
    };
    Shoot(0);
    // At least one recorded hit is required, as the comparison below would hold for an empty list
    // too.
    ASSERT_TRUE(RunUntil([&] { return !player->listWeapon[0]->isMoving && !chances.empty(); }, 300));
    EXPECT_EQ(chances, std::vector<int>(chances.size(), 60));
    EXPECT_EQ(player->listWeapon[0]->percent, Player::percentWeapon) << "a landed ball keeps only its own chance";
}

}  // namespace
}  // namespace shootingtest
