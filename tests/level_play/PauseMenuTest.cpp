// The pause menu: it opens and closes without stopping the game, a tap outside its area closes it, and its
// switches set the volumes and the stored vibration flag and show their pictures.
#include "core/AudioManager.h"
#include "core/EventDispatcher.h"
#include "level_play/ImagePause.h"
#include "level_play/PlayViewFixture.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarrow;
using engine::PlayerPrefs;

namespace {

class PauseMenuTest : public PlayViewFixture {
protected:
    void OpenMenu() {
        Press("ButtonPause");
        Seconds(0.5f);  // slid out
        ASSERT_TRUE(level->isShowPause);
    }
    std::string MenuState() const { return ImagePause::Instance()->theAnimator->currentStateName(); }
    // A point of the menu's picture that is no control.
    engine::Vector2 InsideMenu() const {
        const engine::Vector2 centre = CentreOf(*Shown("Menu"));
        return {centre.x, centre.y + 4};
    }
    engine::Vector2 OverTheBoard() const { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.45f}; }
    // Level 2 begun afresh and the gun ready to aim.
    void ReadyToAim() {
        level->BackMap();
        StartLevel(2);
        ASSERT_TRUE(engine.RunUntil([] { return Player::Instance()->playerState == PlayerState::Standard; }, 600));
    }
    // Nothing was shot: the gun still aims, no ball has left it and no preview is up.
    static void ExpectNoShot() {
        Player* player = Player::Instance();
        EXPECT_EQ(player->playerState, PlayerState::Standard);
        EXPECT_EQ(player->NumberDotShown(), 0);
        for (const auto& ball : player->listWeapon) EXPECT_FALSE(ball && ball->isMoving);
    }
};

// The points of the 540 x 960 screen where the menu's music, sound, vibration and map controls rest
// behind the header: the level label, the stars and the coin counter.
constexpr engine::Vector2 kOverHiddenControls[] = {{110, 918}, {215, 918}, {320, 918}, {422, 907}};

TEST_F(PauseMenuTest, TheHeaderTakesTheTapsOverTheHiddenMenuBeforeAndAfterItWasOpen) {
    ReadyToAim();
    AudioManager* audio = AudioManager::Instance();
    const float music = audio->GetMusicVolume(), effects = audio->GetEffectVolume();
    ASSERT_GT(music, 0);
    ASSERT_GT(effects, 0);
    for (int opened = 0; opened < 2; ++opened) {
        if (opened) {
            OpenMenu();
            Press("ButtonPause");
            Seconds(0.5f);
        }
        for (const engine::Vector2 point : kOverHiddenControls) {
            SCOPED_TRACE(std::to_string(point.x) + (opened ? " after the menu was open" : ""));
            Tap(point);
            Seconds(0.3f);
            EXPECT_FLOAT_EQ(audio->GetMusicVolume(), music);
            EXPECT_FLOAT_EQ(audio->GetEffectVolume(), effects);
            EXPECT_EQ(PlayerPrefs::GetInt("Vibrate", 0), 0);
            EXPECT_FALSE(level->panelLoadScenePlay->activeSelf()) << "the level was abandoned";
            EXPECT_FALSE(level->isShowPause);
            ExpectNoShot();
        }
    }
}

// The rescue and ball counters at the header's foot: a finger there, held and moved, never aims.
TEST_F(PauseMenuTest, AFingerOnTheHeadersCountersNeitherAimsNorFires) {
    ReadyToAim();
    for (const engine::Vector2 point : {engine::Vector2{240, 852}, engine::Vector2{365, 852}}) {
        engine::Input::InjectTouchDown(kFinger, point);
        Seconds(0.2f);
        engine::Input::InjectTouchMove(kFinger, {point.x - 30, point.y});
        Seconds(0.2f);
        EXPECT_EQ(Player::Instance()->NumberDotShown(), 0) << point.x;
        engine::Input::InjectTouchUp(kFinger, {point.x - 30, point.y});
        Seconds(0.3f);
        ExpectNoShot();
    }
}

// The tap that closes the menu is the menu's: held and dragged over the board, or put down while the menu
// still slides in, it fires nothing.
TEST_F(PauseMenuTest, TheTapThatClosesTheMenuFiresNothing) {
    const struct {
        float slideSeconds;  // from the pause button's press to the tap
        float holdSeconds;
    } cases[] = {{0.5f, 0}, {0.5f, 0.4f}, {0.1f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slideSeconds) + " " + std::to_string(c.holdSeconds));
        ReadyToAim();
        Press("ButtonPause");
        Seconds(c.slideSeconds);
        engine::Input::InjectTouchDown(kFinger, OverTheBoard());
        Seconds(c.holdSeconds + 0.05f);
        engine::Input::InjectTouchMove(kFinger, {OverTheBoard().x + 40, OverTheBoard().y});
        Seconds(0.05f);
        engine::Input::InjectTouchUp(kFinger, {OverTheBoard().x + 40, OverTheBoard().y});
        Seconds(0.3f);
        EXPECT_FALSE(level->isShowPause);
        ExpectNoShot();
        // The next tap is the board's again.
        Tap(OverTheBoard());
        EXPECT_EQ(Player::Instance()->playerState, PlayerState::Shooter);
    }
}

TEST_F(PauseMenuTest, APauseButtonPressOpensAndASecondClosesIt) {
    StartLevel(2);
    OpenMenu();
    EXPECT_EQ(MenuState(), "Show");
    Press("ButtonPause");
    EXPECT_FALSE(level->isShowPause) << "the pause button lies in the menu's area, so its press is its own";
    EXPECT_EQ(MenuState(), "Hide");
    Seconds(0.5f);
    EXPECT_EQ(MenuState(), "Hidden");
}

TEST_F(PauseMenuTest, ATapInsideLeavesItOpenAndATapOutsideClosesIt) {
    StartLevel(2);
    OpenMenu();
    Tap(InsideMenu());
    EXPECT_TRUE(level->isShowPause);
    EXPECT_EQ(MenuState(), "Show");
    Tap(OverTheBoard());
    EXPECT_FALSE(level->isShowPause);
    EXPECT_EQ(MenuState(), "Hide");
}

TEST_F(PauseMenuTest, WithItsCornersSwappedEveryTapClosesIt) {
    StartLevel(2);
    std::swap(level->pointStartClickPause, level->pointEndClickPause);
    OpenMenu();
    Tap(InsideMenu());
    EXPECT_FALSE(level->isShowPause);
}

TEST_F(PauseMenuTest, BallsKeepFlyingAndTheTurnEndsWhileItIsOpen) {
    StartLevel(2);
    int turnsEnded = 0;
    EventFramework::EventDispatcher::Instance()->postObserver = [&turnsEnded](EventFramework::EventID id,
                                                                              const EventFramework::EventParam&) {
        turnsEnded += id == EventFramework::EventID::OnEndTurn;
    };
    Player* player = Player::Instance();
    ASSERT_TRUE(engine.RunUntil([&] { return player->playerState == PlayerState::Standard; }, 600));
    const engine::Vector2 aim = OverTheBoard();
    engine::Input::InjectTouchDown(kFinger, aim);
    engine.RunFrames(2);
    engine::Input::InjectTouchUp(kFinger, aim);
    engine.RunFrames(2);
    ASSERT_EQ(player->playerState, PlayerState::Shooter);
    level->PauseGame();
    Seconds(0.5f);
    Weapon* ball = nullptr;
    for (const auto& weapon : player->listWeapon)
        if (weapon && weapon->isMoving) ball = weapon.get();
    ASSERT_NE(ball, nullptr);
    const engine::Vector3 before = ball->transform().position();
    engine.RunFrames(2);
    EXPECT_NE(ball->transform().position(), before) << "the menu does not stop the balls";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    ASSERT_TRUE(engine.RunUntil([&] { return turnsEnded > 0; }, 60 * 60));
    EXPECT_TRUE(level->isShowPause) << "the turn ended with the menu open";
}

TEST_F(PauseMenuTest, TheMusicSwitchSilencesTheMusicAndTurnsItBackOnAtItsDefault) {
    StartLevel(2);
    OpenMenu();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(level->isShowMusic);
    Press("ButtonMusic");
    EXPECT_FALSE(level->isShowMusic);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0);
    EXPECT_EQ(level->buttonMusic->sprite, level->spriteButtonMusic[1]);
    EXPECT_TRUE(level->isShowPause) << "a switch is inside the menu";
    Press("ButtonMusic");
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), audio->musicVolumeDefault) << "switched on, whatever it was";
    EXPECT_EQ(level->buttonMusic->sprite, level->spriteButtonMusic[0]);
    Press("ButtonSound");
    EXPECT_FLOAT_EQ(audio->GetEffectVolume(), 0);
    EXPECT_EQ(level->buttonSound->sprite, level->spriteButtonSound[1]);
}

TEST_F(PauseMenuTest, VibrationIsOffUntilSwitchedOnAndTheSwitchIsStored) {
    const struct {
        const char* stored;  // the stored "Vibrate", or null for a fresh install
        bool on;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}};
    for (const auto& c : cases) {
        PlayerPrefs::Use(nullptr);
        if (c.stored) PlayerPrefs::SetInt("Vibrate", std::stoi(c.stored));
        level->SetSpritePause();
        EXPECT_EQ(level->isShowVibrate, c.on) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(level->buttonVibrate->sprite, level->spriteButtonVibrate[c.on ? 0 : 1]);
    }
    StartLevel(2);
    OpenMenu();
    Press("ButtonVibrate");
    EXPECT_FALSE(level->isShowVibrate);
    EXPECT_EQ(PlayerPrefs::GetInt("Vibrate", -1), 0);
}

TEST_F(PauseMenuTest, TheMapButtonClosesTheMenuAndLeavesTheLevel) {
    StartLevel(2);
    OpenMenu();
    Press("ButtonBackMapPause");
    EXPECT_FALSE(level->isShowPause);
    EXPECT_EQ(engine::RectTransform::Of(ImagePause::Instance()->gameObject())->anchoredPosition(),
              ImagePause::kRestPosition);
    EXPECT_TRUE(level->sceneMap->activeSelf()) << "the map is shown";
    EXPECT_FALSE(level->scenePlay->activeSelf());
    // The menu went with the play view; the next level finds it closed.
    StartLevel(2);
    Seconds(0.5f);
    EXPECT_EQ(MenuState(), "Hidden");
}

TEST_F(PauseMenuTest, ANewLevelStartsWithTheMenuClosed) {
    StartLevel(2);
    OpenMenu();
    level->ResetLevel_LoadGame();
    EXPECT_FALSE(level->isShowPause);
    Seconds(0.5f);
    EXPECT_EQ(MenuState(), "Hidden") << "the menu left open slides away";
}

}  // namespace
