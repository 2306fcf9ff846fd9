// The skill bar: which buttons a level opens, the free stock, what a press arms, cancels or opens, and the
// swap with the fast-forward panel during a volley.
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "skills/Hove.h"
#include "skills/SkillBarFixture.h"
#include "skills/SkillIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace skillstest {
namespace {

using tarrow::GameState;
using tarrow::Player;
using tarrow::PlayerState;

struct OpenCase {
    int level;
    int open;
};

class SkillBarOpenTest : public SkillBarTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SkillBarOpenTest, TheLevelOpensTheFirstButtonsEachWithTwoFreeUsesStoredAtOnce) {
    // The bar is set up as the board begins, whether or not a guide then holds the level back.
    tarrow::LevelController::indexPlay = kSetGlassesPercentPower;
    ASSERT_TRUE(Level().LoadPanelScenePlay(GetParam().level));
    Level().LoadScenePlay();
    const int skills[3] = {tarrow::Skill_Glasses, tarrow::Skill_Percent, tarrow::Skill_Power};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("bar position " + std::to_string(i));
        const bool open = i < GetParam().open;
        EXPECT_EQ(Locked(i), !open);
        EXPECT_EQ(Button(i).indexSkill, skills[i]);
        // A locked button neither reads nor writes its stock.
        EXPECT_EQ(Stock(skills[i]), open ? 2 : -1);
        if (open) {
            EXPECT_EQ(Button(i).textNumber->text, "2");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SkillBarOpenTest,
                         ::testing::Values(OpenCase{4, 0}, OpenCase{5, 1}, OpenCase{10, 2}, OpenCase{15, 3}));

TEST_F(SkillBarTest, ALockedButtonTakesThePressWithoutArmingOrSelling) {
    StartLevel(4, kSetGlassesBombHammer);
    Tap(Button(1).gameObject());
    EXPECT_FALSE(Button(1).IsLit());
    EXPECT_FALSE(ShopShown());
    EXPECT_EQ(Posted(EventID::OnSkillBoomb), 0);
    EXPECT_EQ(Stock(1), -1);
}

TEST_F(SkillBarTest, ALockedSlotIsOpaqueOverTheWholeButtonSoNothingUnderItShows) {
    StartLevel(4, kSetGlassesBombHammer);
    const ButtonSkill& button = Button(1);
    ASSERT_TRUE(Locked(1));
    const auto* lock = button.imageBlock->GetComponent<engine::Image>();
    EXPECT_EQ(lock->color.a, 1.f);
    EXPECT_EQ(engine::RectTransform::Of(*button.imageBlock)->sizeDelta(),
              engine::RectTransform::Of(button.gameObject())->sizeDelta());
    // The stock badge stands in the button's lower right corner, inside the square the face covers.
    const engine::Sprite& face = *lock->sprite;
    for (int y = face.height() / 5; y < face.height() * 4 / 5; y += 4)
        for (int x = face.width() / 5; x < face.width() * 4 / 5; x += 4)
            ASSERT_EQ(face.GetPixel(x, y) & 0xFFu, 0xFFu) << "see-through at " << x << ", " << y;
    for (int i = 0; i < face.width(); i += 4)
        ASSERT_EQ(face.GetPixel(i, face.height() / 2) & 0xFFu, 0xFFu) << "see-through at " << i << " across";
}

TEST_F(SkillBarTest, TheStoredStockIsShownNotReplacedByTheFreeUses) {
    SetStock(0, 7);
    StartLevel(6, kSetGlassesPercentPower);
    EXPECT_EQ(Button(0).number, 7);
    EXPECT_EQ(Button(0).textNumber->text, "7");
    EXPECT_EQ(Stock(0), 7);
}

// The bar and the panel that replaces it stand under the floor, clear of the board, and on the screen.
TEST_F(SkillBarTest, TheButtonsStandBelowTheFloorAndOnTheScreen) {
    StartLevel(16, kSetGlassesBombHammer);
    SkillItem& bar = *SkillItem::Instance();
    engine::RectTransform::Of(*bar.ButtonSupport)->SetAnchoredPosition(bar.positionShow);
    const float floorBottom = engine::Camera::main()->WorldToScreenPoint({0, -7.2f, 0}).y;
    for (const char* name :
         {"ButtonSkill0", "ButtonSkill1", "ButtonSkill2", "ButtonFastForward", "ButtonMagnet"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* button = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == name) button = &b->gameObject();
        ASSERT_NE(button, nullptr);
        const engine::Rect shown = engine::RectTransform::Of(*button)->screenRect();
        EXPECT_LE(shown.y + shown.height, floorBottom);
        EXPECT_GE(shown.y, 0);
        EXPECT_GE(shown.x, 0);
        EXPECT_LE(shown.x + shown.width, engine::Screen::width());
    }
}

struct LastingCase {
    int skill;
    int position;
    EventID event;
};

class SkillBarLastingTest : public SkillBarTest, public ::testing::WithParamInterface<LastingCase> {};

// Glasses and percent are used up at the press and stay in force for the rest of the level.
TEST_P(SkillBarLastingTest, TheLastUseStaysLitForTheLevelAndTheNextLevelsPressOpensTheShop) {
    const LastingCase c = GetParam();
    SetStock(c.skill, 1);
    StartLevel(16, kSetGlassesPercentPower);
    const std::string name = "ButtonSkill" + std::to_string(c.position);
    Click(name);
    EXPECT_TRUE(Button(c.position).IsLit());
    EXPECT_EQ(Posted(c.event), 1);
    EXPECT_EQ(Stock(c.skill), 0);
    EXPECT_EQ(Button(c.position).textNumber->text, "0");

    Click(name);
    EXPECT_TRUE(Button(c.position).IsLit());
    EXPECT_EQ(Posted(c.event), 1);
    EXPECT_FALSE(ShopShown());

    StartLevel(16, kSetGlassesPercentPower);
    EXPECT_FALSE(Button(c.position).IsLit());
    Click(name);
    EXPECT_TRUE(ShopShown());
    EXPECT_FALSE(Button(c.position).IsLit());
    EXPECT_EQ(Posted(c.event), 0);
    EXPECT_EQ(Stock(c.skill), 0);
}

INSTANTIATE_TEST_SUITE_P(GlassesAndPercent, SkillBarLastingTest,
                         ::testing::Values(LastingCase{0, 0, EventID::OnSkillGlasses},
                                           LastingCase{5, 1, EventID::OnSkillPercent}));

// The second press comes once the skill waits for its target, as a player's does.
TEST_F(SkillBarTest, TheHammerPressedOverAnArmedBombCancelsTheBombAndArmsTheHammer) {
    StartLevel(16, kSetGlassesBombHammer);
    Click("ButtonSkill1");
    ASSERT_TRUE(Button(1).IsLit());
    ASSERT_TRUE(Player::Instance()->isBoomb);
    driver.Frames(18);
    ASSERT_EQ(Player::Instance()->playerState, PlayerState::ItemSupport);

    Click("ButtonSkill2");
    EXPECT_FALSE(Button(1).IsLit());
    EXPECT_FALSE(Player::Instance()->isBoomb);
    EXPECT_TRUE(Button(2).IsLit());
    EXPECT_TRUE(Player::Instance()->isHammer);
    EXPECT_EQ(Posted(EventID::OnSkillHammer), 1);
    EXPECT_EQ(Stock(1), 2);
    EXPECT_EQ(Stock(2), 2);
}

// Pressed again at once or 0.3 s later, when it waits for its target: a lit bomb or hammer goes out, stays
// out and keeps its stock.
TEST_F(SkillBarTest, TheBombOrHammerPressedTwiceIsWithdrawnAndKeepsItsStock) {
    const struct {
        int position;
        EventID armed;
        int frames;  // between the two presses
    } cases[] = {{1, EventID::OnSkillBoomb, 0}, {1, EventID::OnSkillBoomb, 18}, {2, EventID::OnSkillHammer, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " after " + std::to_string(c.frames) + " frames");
        StartLevel(16, kSetGlassesBombHammer);
        const std::string name = "ButtonSkill" + std::to_string(c.position);
        Click(name);
        driver.Frames(c.frames);
        Click(name);
        driver.Frames(18);
        Player* player = Player::Instance();
        EXPECT_FALSE(Button(c.position).IsLit());
        EXPECT_FALSE(player->isBoomb || player->isHammer);
        EXPECT_EQ(player->playerState, PlayerState::Standard);
        EXPECT_FALSE(player->hove->gameObject().activeSelf());
        EXPECT_EQ(Posted(c.armed), 1);
        EXPECT_EQ(Button(c.position).number, 2);
        EXPECT_EQ(Stock(c.position), 2);
    }
}

// Pressed while the level's rows still come in, before the gun can aim, a skill the gun cannot take yet
// stays dark and keeps its stock; once the gun aims, the same press arms it.
TEST_F(SkillBarTest, ASkillPressedBeforeTheGunCanAimTakesNoUse) {
    const struct {
        int set, position, skill;
    } cases[] = {{kSetGlassesPercentPower, 1, 5},
                 {kSetGlassesPercentPower, 2, 6},
                 {kSetGlassesBombHammer, 1, 1},
                 {kSetStopProjectileBomb, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill));
        StartLevel(16, c.set);
        tarrow::LevelController::indexPlay = c.set;
        Level().BackMap();
        ASSERT_TRUE(Level().LoadPanelScenePlay(16));
        Level().LoadScenePlay();
        driver.Frames(2);
        ASSERT_NE(Player::Instance()->playerState, PlayerState::Standard) << "the rows are still coming";
        const std::string name = "ButtonSkill" + std::to_string(c.position);
        Click(name);
        EXPECT_NE(Player::Instance()->playerState, PlayerState::Standard) << "the press hands the gun no aim";
        EXPECT_FALSE(Button(c.position).IsLit());
        EXPECT_EQ(Stock(c.skill), 2);
        ASSERT_TRUE(engine.RunUntil([] { return Player::Instance()->playerState == PlayerState::Standard; }, 600));
        EXPECT_EQ(Stock(c.skill), 2) << "nothing was taken while waiting";
        Click(name);
        EXPECT_TRUE(Button(c.position).IsLit());
    }
}

TEST_F(SkillBarTest, StopLightsAndGoesOutButNeverTakesFromStock) {
    StartLevel(6, kSetStopProjectileBomb);
    Click("ButtonSkill0");
    EXPECT_TRUE(Button(0).IsLit());
    EXPECT_EQ(Posted(EventID::OnSkillStop), 1);
    Click("ButtonSkill0");
    EXPECT_FALSE(Button(0).IsLit());
    Click("ButtonSkill0");
    EXPECT_TRUE(Button(0).IsLit());
    EXPECT_EQ(Posted(EventID::OnSkillStop), 2);
    EXPECT_EQ(Stock(3), 2);
    EXPECT_EQ(Button(0).number, 2);
}

TEST_F(SkillBarTest, AnEmptyButtonDisarmsTheArmedSkillAndOpensItsOwnShop) {
    SetStock(2, 0);
    StartLevel(16, kSetGlassesBombHammer);
    Click("ButtonSkill1");
    ASSERT_TRUE(Player::Instance()->isBoomb);

    Click("ButtonSkill2");
    EXPECT_FALSE(Button(1).IsLit());
    EXPECT_FALSE(Player::Instance()->isBoomb);
    EXPECT_FALSE(Button(2).IsLit());
    EXPECT_EQ(Posted(EventID::OnSkillHammer), 0);
    ASSERT_TRUE(ShopShown());
    EXPECT_EQ(SkillItem::Instance()->GetIndexItemSupport(), 2);
    EXPECT_EQ(Shop().textDescriptionTop->text,
              tarrow::LevelController::Instance()->dataItemSupport.listItemSupport[2].description);
    EXPECT_EQ(Shop().arrTextCoinX[2]->text, std::to_string(Price(2, 2)));
}

class SkillBarOutsidePlayTest : public SkillBarTest, public ::testing::WithParamInterface<GameState> {};

TEST_P(SkillBarOutsidePlayTest, PressesAreIgnored) {
    SetStock(1, 0);
    StartLevel(16, kSetGlassesBombHammer);
    GameLevel::gameState = GetParam();
    Click("ButtonSkill0");  // glasses, in stock
    Click("ButtonSkill1");  // bomb, empty
    EXPECT_FALSE(Button(0).IsLit());
    EXPECT_FALSE(ShopShown());
    EXPECT_EQ(Stock(0), 2);
    EXPECT_EQ(Posted(EventID::OnSkillGlasses), 0);
}

INSTANTIATE_TEST_SUITE_P(States, SkillBarOutsidePlayTest,
                         ::testing::Values(GameState::GameStart, GameState::GameComplete,
                                           GameState::GameOver));

// --- the panels during a volley ------------------------------------------------------------------------

class SkillBarVolleyTest : public SkillBarTest {
protected:
    engine::Vector2 At(const engine::Ref<engine::GameObject>& panel) {
        return engine::RectTransform::Of(*panel)->anchoredPosition();
    }
    // Fires and runs until the fast-forward panel is offered; false if the turn ended first.
    bool ShootUntilFastForwardOffered() {
        driver.Aim(25);
        driver.Release();
        for (int frame = 0; frame < 1200 && Posted(EventID::OnEndTurn) == 0; ++frame) {
            driver.Frames(1);
            if (Posted(EventID::OnShooterFor5Minutes) > 0) return true;
        }
        return false;
    }
    void RunUntilTurnEnd() {
        for (int frame = 0; frame < 3000 && Posted(EventID::OnEndTurn) == 0; ++frame) driver.Frames(1);
        ASSERT_EQ(Posted(EventID::OnEndTurn), 1);
    }
};

TEST_F(SkillBarVolleyTest, FastForwardLastsUntilTheTurnEndsAndThePanelsSlideBackAtNormalSpeed) {
    StartLevel(11, kSetGlassesPercentPower);
    SkillItem& bar = *SkillItem::Instance();
    // Rest positions whose blends do not land on the target by rounding.
    bar.positionShow = {0.1f, -840.3f};
    bar.positionHide = {0.7f, -1110.7f};
    bar.ResetGame();
    ASSERT_TRUE(ShootUntilFastForwardOffered());
    driver.Frames(30);  // the slides take 0.3 s
    EXPECT_EQ(At(bar.skill), bar.positionHide);
    EXPECT_EQ(At(bar.ButtonSupport), bar.positionShow);

    Click("ButtonFastForward");
    EXPECT_EQ(engine::Time::timeScale, 5);
    RunUntilTurnEnd();
    EXPECT_EQ(engine::Time::timeScale, 1);
    // At normal speed the 0.3 s slide takes 18 frames; at five times it would be over in four.
    driver.Frames(6);
    const engine::Vector2 leaving = At(bar.ButtonSupport);
    EXPECT_GT(leaving.y, bar.positionHide.y);
    EXPECT_LT(leaving.y, bar.positionShow.y);
    EXPECT_EQ(At(bar.skill), bar.positionHide);  // the bar waits for the panel to leave

    driver.Frames(60);
    EXPECT_EQ(At(bar.ButtonSupport), bar.positionHide);
    EXPECT_EQ(At(bar.skill), bar.positionShow);
}

TEST_F(SkillBarVolleyTest, TheMagnetRecallsOnlyAVolleyInFlightAndOnlyOnce) {
    StartLevel(11, kSetGlassesPercentPower);
    SkillItem::Instance()->ClickBttnMagnet();  // aiming: nothing flies
    EXPECT_EQ(Posted(EventID::OnClickMagnet), 0);

    ASSERT_TRUE(ShootUntilFastForwardOffered());
    driver.Frames(30);
    Click("ButtonMagnet");
    Click("ButtonMagnet");
    EXPECT_EQ(Posted(EventID::OnClickMagnet), 1);
    RunUntilTurnEnd();
    driver.Frames(120);
    EXPECT_EQ(Posted(EventID::OnEndTurn), 1);
}

TEST_F(SkillBarTest, TheLevelResetPutsThePanelsBackAtOnceAndClearsTheHighlights) {
    StartLevel(16, kSetGlassesBombHammer);
    Click("ButtonSkill0");
    Click("ButtonSkill1");
    SkillItem& bar = *SkillItem::Instance();
    engine::RectTransform::Of(*bar.skill)->SetAnchoredPosition({0, -1000});
    bar.ResetGame();
    EXPECT_FALSE(Button(0).IsLit());
    EXPECT_FALSE(Button(1).IsLit());
    EXPECT_EQ(engine::RectTransform::Of(*bar.skill)->anchoredPosition(), bar.positionShow);
    EXPECT_EQ(engine::RectTransform::Of(*bar.ButtonSupport)->anchoredPosition(), bar.positionHide);
    EXPECT_EQ(Stock(0), 1);  // glasses was used; the reset gives nothing back
}

}  // namespace
}  // namespace skillstest
