/*
 * Checks the two skills aimed by a press: a bomb that glides to the point and clears the tiles
 * around it, and a hammer that strikes the one tile under the finger. A skill is armed from its
 * button, which puts the player in ItemSupport and shows the marker; the press then either starts
 * the action or withdraws the skill. A use is taken from the stock of 2 when the action is over,
 * so withdrawn and cancelled skills must leave it at 2. Several changes of state come about 0.1 s
 * late, which is why the tests run 6 or 7 frames before looking at them.
 */
#include "skills/TargetedSkillFixture.h"

#include <string>

namespace shootingtest {
namespace {

using tarrow::Node;
using tarrow::ObjectPools;

// Adds nothing to its base; it gives these tests a suite name of their own.
class BombHammerTest : public TargetedSkillTest {};

TEST_F(BombHammerTest, TheBombGlidesToThePressAndBreaksEveryTileCloserThanTheBlastRadius) {
    // Along the axes from the blast centre, so the distances are exactly the ones written.
    tarrow::Tile* edge = BoardTile({6, 0}, {1.8384775f, 0});
    // Less than 0.0001 nearer than the edge tile, yet it breaks, so the pair pins the radius down
    // from both sides.
    tarrow::Tile* inside = BoardTile({0, 1}, {0, -1.8384f});
    tarrow::Tile* strong = BoardTile({3, 0}, {-0.5f, 0.5f}, 5000);
    GameObject* item = &MakeItem({0, 1}, tarrow::Item_Weight)->gameObject();
    // The item is only 1 unit from the blast centre and is on the board's map, so it survives
    // because it isn't a tile, not because it is out of reach.
    board->dictionaryMap[{1, 0}] = item;

    Arm(tarrow::Skill_Boomb);
    EXPECT_TRUE(Marker().gameObject().activeSelf());
    EXPECT_EQ(Marker().theSpriteRenderer->sprite, icon) << "the marker shows the button's picture";
    EXPECT_EQ(player->playerState, PlayerState::ItemSupport);

    Press({0, 0});  // the very centre of the view: the glide's goal is (0, 0, 0)
    EXPECT_FALSE(player->isBoomb);
    ASSERT_TRUE(RunUntil([&] { return !Marker().gameObject().activeSelf(); }, 200));
    EXPECT_EQ(Vector2(Marker().transform().position()), Vector2(0, 0));
    EXPECT_TRUE(Shown(edge)) << "exactly at the radius survives";
    EXPECT_FALSE(Shown(inside));
    EXPECT_FALSE(Shown(strong)) << "the number does not matter";
    EXPECT_TRUE(item->activeInHierarchy());
    // The inside and the strong tile; the one at the edge isn't counted.
    EXPECT_EQ(Count(EventID::OnBreakTile), 2);
    EXPECT_EQ(Count(EventID::OnAddScore), 0) << "the blast deals no hits";
    EXPECT_EQ(Taken(ObjectPools::SlotEffHammer), 1);
    EXPECT_EQ(Vector2(pools->listPool[ObjectPools::SlotEffHammer][0]->transform().position()), Vector2(0, 0));
    // The use is taken both from the button and from the stored number, which have to stay in
    // step.
    EXPECT_EQ(button->number, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(tarrow::ButtonSkill::KeyNumberSkill(tarrow::Skill_Boomb), 0), 1);
    EXPECT_FALSE(Lit());
    EXPECT_EQ(player->playerState, PlayerState::ItemSupport);
    // Seven frames are about 0.117 s, just past the delay before aiming returns.
    engine.RunFrames(7);
    EXPECT_EQ(player->playerState, PlayerState::Standard);
}

// The area runs from -4.7 to 4.7 across and from -5.4 to 4.1 in height. Each edge is tried on the
// line itself, which is outside, and 0.0001 further in, which is inside; the last case is a
// corner.
TEST_F(BombHammerTest, TheSkillAreaExcludesItsBounds) {
    struct Case {
        Vector3 world;
        bool inside;
    };
    const Case cases[] = {
        {{0, 4.1f, 0}, false},    {{0, 4.0999f, 0}, true},  {{-4.7f, 0, 0}, false},
        {{-4.6999f, 0, 0}, true}, {{4.7f, 0, 0}, false},    {{4.6999f, 0, 0}, true},
        {{0, -5.4f, 0}, false},   {{0, -5.3999f, 0}, true}, {{-4.7f, 4.1f, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player::InBound_ItemSupport(c.world), c.inside) << c.world.x << ", " << c.world.y;
}

// Every case must end like a skill that was never chosen: flags, marker and light off, aiming
// back, tile whole and both records of the stock still at 2.
TEST_F(BombHammerTest, APressOnAControlOutsideTheAreaOrBesideEveryTileWithdrawsTheSkillAndKeepsTheStock) {
    struct Case {
        int skill;
        Vector2 press;
        bool overControl;
        const char* what;
    };
    const Case cases[] = {
        {tarrow::Skill_Boomb, {0, 4.5f}, false, "bomb above the area"},
        {tarrow::Skill_Boomb, {-4.71f, 0}, false, "bomb left of the area"},
        {tarrow::Skill_Boomb, {0, 0}, true, "bomb on a control"},
        {tarrow::Skill_Hammer, {0, -5.5f}, false, "hammer below the area"},
        {tarrow::Skill_Hammer, {0, 0}, true, "hammer on a control"},
        {tarrow::Skill_Hammer, {2.68f, 0}, false, "hammer beside the tile"},
    };
    tarrow::Tile* tile = BoardTile({3, 0}, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arm(c.skill);
        ASSERT_EQ(player->playerState, PlayerState::ItemSupport);
        // The control goes up after arming, and the press is at (0, 0), a spot that is inside the
        // area and on the tile. The control is therefore the one reason left to refuse it.
        if (c.overControl) CoverWithAControl();
        Press(c.press);
        EXPECT_FALSE(player->isBoomb || player->isHammer);
        EXPECT_FALSE(Marker().gameObject().activeSelf());
        EXPECT_FALSE(Lit());
        // A full second, long enough for a strike or glide started by mistake to show its effect.
        engine.RunFrames(60);
        EXPECT_EQ(player->playerState, PlayerState::Standard);
        EXPECT_TRUE(Shown(tile));
        EXPECT_EQ(button->number, 2);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(tarrow::ButtonSkill::KeyNumberSkill(c.skill), 0), 2);
        // A cover left standing would also catch the presses of the cases that follow, and they
        // would pass for the wrong reason.
        if (cover) engine::Destroy(cover);
        cover = nullptr;
        engine.RunFrames(1);
    }
}

// Follows three separate moments: aiming returns after 0.1 s, the tile breaks when the strike
// lands, and the use is taken when the hammer is put away. In between, the tile is gone while the
// stock still reads 2.
TEST_F(BombHammerTest, TheHammerStrikesTheTileUnderThePressAndTakesItsUseWhenTheStrikeEnds) {
    tarrow::Tile* tile = BoardTile({3, 0}, {0, 0}, 999);
    Arm(tarrow::Skill_Hammer);
    const float pressed = engine::Time::time();
    Press({0.3f, 0.3f});
    EXPECT_FALSE(player->isHammer);
    // The marker stands at the press plus (0.6, -0.2), and so follows the finger, not the tile's
    // centre at (0, 0).
    EXPECT_LT(Vector3::Distance(Marker().transform().position(), {0.9f, 0.1f, 0}), 1e-4f)
        << "the head comes down on the press";
    EXPECT_TRUE(Marker().theAnimator->enabled());
    EXPECT_TRUE(Shown(tile)) << "nothing breaks before the strike lands";
    engine.RunFrames(6);
    EXPECT_EQ(player->playerState, PlayerState::Standard) << "aiming returns 0.1 s after the press";

    ASSERT_TRUE(RunUntil([&] { return !Shown(tile); }, 60));
    EXPECT_GE(engine::Time::time() - pressed, tarrow::SkillTemplates::kStrikeLands);
    EXPECT_TRUE(Marker().gameObject().activeSelf()) << "the hammer is still coming back up";
    EXPECT_EQ(button->number, 2);
    ASSERT_TRUE(RunUntil([&] { return !Marker().gameObject().activeSelf(); }, 60));
    EXPECT_FALSE(Marker().theAnimator->enabled());
    EXPECT_EQ(Count(EventID::OnBreakTile), 1);
    EXPECT_EQ(button->number, 1);
    EXPECT_FALSE(Lit());
}

// Putting the tile away accounts for the one OnBreakTile; the strike that lands later finds it
// inactive and must not post a second.
TEST_F(BombHammerTest, ATileGoneBeforeTheStrikeLandsIsNotBrokenTwice) {
    tarrow::Tile* tile = BoardTile({3, 0}, {0, 0});
    Arm(tarrow::Skill_Hammer);
    Press({0, 0});
    tile->DeactivateObject();  // a ball got there first
    ASSERT_TRUE(RunUntil([&] { return !Marker().gameObject().activeSelf(); }, 60));
    EXPECT_EQ(Count(EventID::OnBreakTile), 1);
}

// In the waiting cases no frame runs between the two clicks, so a delayed switch to aiming mode
// may still be pending when the cancel comes. It must not take effect afterwards.
TEST_F(BombHammerTest, CancellingPutsTheMarkerAwayAndAimingBackAtOnceEvenRightAfterTheChoice) {
    struct Case {
        int skill;
        bool pressed;  // the bomb is gliding or the hammer striking when the player cancels
    };
    const Case cases[] = {{tarrow::Skill_Boomb, false},
                          {tarrow::Skill_Boomb, true},
                          {tarrow::Skill_Hammer, false},
                          {tarrow::Skill_Hammer, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + (c.pressed ? " pressed" : " waiting"));
        tarrow::Tile* tile = BoardTile({3, 0}, {0, 0});
        Offer(c.skill);
        button->ClickButton();
        if (c.pressed) {
            // Lets the delayed start of aiming pass first, so that the press is taken as the
            // target.
            engine.RunFrames(7);
            Press({0, 0});
        }
        button->ClickButton();  // pressed again while lit: withdrawn
        EXPECT_EQ(player->playerState, PlayerState::Standard);
        EXPECT_FALSE(Marker().gameObject().activeSelf());
        EXPECT_FALSE(Marker().theAnimator->enabled());
        EXPECT_FALSE(Lit());
        // Outlasts the glide and the strike as well as the short delays, so whatever the cancel
        // failed to stop would show up here.
        engine.RunFrames(60);
        EXPECT_EQ(player->playerState, PlayerState::Standard) << "no delayed change overtakes the cancel";
        EXPECT_TRUE(Shown(tile));
        EXPECT_EQ(button->number, 2);
        engine::Destroy(&tile->gameObject());
        // The next case puts a new tile in the same cell, and the map must not keep pointing to
        // the destroyed one.
        board->dictionaryMap.clear();
        engine.RunFrames(1);
    }
}

// The three states tried are the ones in which a shot can't be aimed. The balls are needed because
// the percent and power skills would leave their mark on them.
TEST_F(BombHammerTest, TargetedSkillsWaitForTheAimButGlassesComeAnyTime) {
    GiveBalls(2);
    for (PlayerState state : {PlayerState::Shooter, PlayerState::Idle, PlayerState::ItemSupport}) {
        SCOPED_TRACE(static_cast<int>(state));
        player->playerState = state;
        // Cleared for each state; otherwise the glasses from the first round would satisfy the
        // check in the later ones.
        player->isGlasses = false;
        bus->PostEvent(EventID::OnSkillBoomb, icon);
        bus->PostEvent(EventID::OnSkillHammer, icon);
        bus->PostEvent(EventID::OnSkillBoomb52, icon);
        bus->PostEvent(EventID::OnSkillPercent);
        bus->PostEvent(EventID::OnSkillPower);
        bus->PostEvent(EventID::OnSkillGlasses);
        // Longer than the 0.1 s delay, so a skill that was wrongly accepted would have had time to
        // change the state.
        engine.RunFrames(7);
        EXPECT_FALSE(player->isBoomb || player->isHammer || player->isBoomb52 || player->isPercent ||
                     player->isPower);
        EXPECT_FALSE(Marker().gameObject().activeSelf());
        EXPECT_FALSE(player->ojBoomb52);
        EXPECT_EQ(player->listWeapon[0]->percent, Player::percentWeapon);
        EXPECT_FALSE(player->listWeapon[0]->isPower);
        EXPECT_EQ(player->playerState, state);
        EXPECT_TRUE(player->isGlasses);
    }
}

}  // namespace
}  // namespace shootingtest
