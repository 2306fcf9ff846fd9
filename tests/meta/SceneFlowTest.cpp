// The scenes one after another: the start bar, the menu, the loading bar and the play view; the managers
// that outlive them; the choices handed over; the way back to the menu; a scene that is missing.
#include "core/AudioManager.h"
#include "core/EventDispatcher.h"
#include "level_play/GameLevel.h"
#include "meta/GameLoading.h"
#include "meta/GameStart.h"
#include "meta/MenuFixture.h"
#include "scenes/StartScene.h"
#include "shooting/Player.h"

using namespace tarrow;

namespace {

class SceneFlowTest : public MenuFixture {};

TEST_F(SceneFlowTest, StartMenuLoadingAndPlayFollowEachOtherWithTheirBars) {
    OpenStartScene(*engine);
    ASSERT_EQ(Scene(), "SceneStart");
    GameStart* start = GameStart::Instance();
    ASSERT_NE(start, nullptr);
    std::vector<float> bar;
    engine->RunUntil([&] {
        if (GameStart::Instance()) bar.push_back(GameStart::Instance()->Sliderloading->value());
        return Scene() == "SceneMenu";
    }, 30);
    ASSERT_EQ(Scene(), "SceneMenu");
    ASSERT_FALSE(bar.empty());
    EXPECT_LE(*std::max_element(bar.begin(), bar.end()), 0.9f) << "the bar never shows more than the held load";

    engine->RunFrames(2);
    Menu().PlayGame();  // the play button, frame by frame
    std::vector<float> loading;
    engine->RunUntil([&] {
        if (Scene() == "SceneLoading") {
            for (GameLoading* l : engine::FindObjectsOfType<GameLoading>()) loading.push_back(l->Sliderloading->value());
        }
        return Scene() == "ScenePlay";
    }, 30);
    ASSERT_EQ(Scene(), "ScenePlay");
    EXPECT_FALSE(loading.empty()) << "the loading scene showed its bar on the way";
    engine->RunFrames(2);
    ASSERT_NE(GameLevel::Instance(), nullptr);
    EXPECT_TRUE(IsShown(GameLevel::Instance()->sceneMap)) << "the map waits for the player";
    EXPECT_FALSE(IsShown(GameLevel::Instance()->scenePlay));
    EXPECT_FALSE(IsShown(GameLevel::Instance()->panelLoadScenePlay));
}

TEST_F(SceneFlowTest, TheManagersOutliveTheScenesAndALaterCopyDestroysItself) {
    OpenMenu();
    LevelController* data = LevelController::Instance();
    EventFramework::EventDispatcher* bus = EventFramework::EventDispatcher::Instance();
    AudioManager* audio = AudioManager::Instance();
    data->numberShowRate = 5;  // state the first copy keeps
    // The menu holds copies of its own; loading it again makes more, and each destroys itself.
    engine->world().LoadScene("SceneMenu");
    engine->RunFrames(3);
    EXPECT_EQ(LevelController::Instance(), data);
    EXPECT_EQ(EventFramework::EventDispatcher::Instance(), bus);
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(engine::FindObjectsOfType<LevelController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(LevelController::Instance()->numberShowRate, 5);
}

TEST_F(SceneFlowTest, TheChosenSetAndBallReachThePlayView) {
    engine::PlayerPrefs::SetInt("PlayActivate1", 1);
    engine::PlayerPrefs::SetInt("WeaponBlock13", 1);
    engine::PlayerPrefs::SetInt("WeaponSelect1", 3);
    OpenMenu();
    Menu().ShowShopPlay(1);
    Seconds(2);
    Press("ButtonSelectPlay");
    Press("ButtonPlay");
    engine->RunUntil([&] { return GameLevel::Instance() != nullptr; }, 30);
    engine->RunFrames(2);
    const Weapon_Play& ball = LevelController::Instance()->data.listParamPlay[1].arrParamWeapon[3];
    EXPECT_EQ(LevelController::indexPlay, 1);
    EXPECT_EQ(Player::spriteWeapon, ball.spriteWeapon);
    EXPECT_EQ(Player::damageWeapon, ball.damageWeapon);
    EXPECT_EQ(Player::percentWeapon, ball.percentWeapon);
}

TEST_F(SceneFlowTest, BackMenuReturnsToTheMenuAndAGiftBoxSetOpensItsShopOnce) {
    engine::PlayerPrefs::SetInt("PlayActivate2", 1);
    OpenMenu();
    Press("ButtonPlay");
    engine->RunUntil([&] { return GameLevel::Instance() != nullptr; }, 30);
    engine->RunFrames(2);
    LevelController::indexPlayGiftBoxShow = 2;
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        GameLevel::Instance()->BackMenu();
        engine->RunFrames(2);
        ASSERT_EQ(Scene(), "SceneMenu");
        Seconds(2);
        // The gift's shop on its set the first time; the menu as usual afterwards.
        EXPECT_EQ(IsShown(Menu().panelShopPlay), visit == 0);
        if (visit == 0) {
            EXPECT_EQ(List().minButtonNum, 2);
            Press("ButtonCancelShop");
        }
        Press("ButtonPlay");
        engine->RunUntil([&] { return GameLevel::Instance() != nullptr; }, 30);
        engine->RunFrames(2);
    }
}

TEST_F(SceneFlowTest, AMissingSceneLeavesTheGameWhereItWas) {
    // A build whose menu scene is missing: the start scene's bar waits and the start scene stays.
    engine->world().RegisterScene("SceneStart", BuildStartScene);
    engine->world().LoadScene("SceneStart");
    engine->world().ProcessSceneSwitch();
    Seconds(1);
    EXPECT_EQ(Scene(), "SceneStart");
    EXPECT_EQ(GameStart::Instance()->Sliderloading->value(), 0);
    // A direct load of a missing scene is refused as well.
    engine->world().LoadScene("SceneNowhere");
    engine->RunFrames(2);
    EXPECT_EQ(Scene(), "SceneStart");
}

}  // namespace
