// The level map: fifty buttons opened and starred by the stored keys, the marker, the settings pop-up, the
// way into a level and back, and a map that cannot be made.
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "meta/ImageSettingMap.h"
#include "meta/MapFixture.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "scenes/MapScene.h"
#include "scenes/PlayScene.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using namespace tarrow;

namespace {

// The tests follow one order: write the stored keys, call OpenMap, then press controls and look at
// the map, the level and the store. Keys count levels from 1 ("Level2"), while markerIndex and
// ImageCharacter count from 0.
class MapTest : public MapFixture {
protected:
    // Looks the pop-up up anew at each call and uses the result unchecked, so the map must be open
    // when this is called.
    static std::string PopupState() {
        return engine::FindObjectOfType<ImageSettingMap>()->theAnimator->currentStateName();
    }
};

TEST_F(MapTest, ANewPlayerSeesOnlyLevelOneOpenAndTheMarkerOnIt) {
    OpenMap();
    EXPECT_TRUE(IsShown(Level().sceneMap));
    EXPECT_FALSE(IsShown(Level().scenePlay));
    ASSERT_EQ(Map().arrButtonScenePlay.size(), 50u);
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Button(n).nameButton, "Level" + std::to_string(n));
        EXPECT_EQ(Button(n).textLevel->text, std::to_string(n));
        // isBlock is true for a level that can be entered, whatever its name suggests, so it is
        // expected on button 1 alone.
        EXPECT_EQ(Button(n).isBlock, n == 1);
        EXPECT_EQ(Button(n).imageButton->sprite == Map().arrSpriteButtonPlayOpen, n == 1);
    }
    // Level 1 is at the bottom and the next ones above it.
    EXPECT_LT(CentreOf(Button(1).gameObject()).y, CentreOf(Button(2).gameObject()).y);
    // Counted from 0, so this is level 1.
    EXPECT_EQ(Map().markerIndex(), 0);
    const engine::Vector2 above = engine::RectTransform::Of(Button(1).gameObject())->anchoredPosition() +
                                  engine::Vector2{0, 160};
    EXPECT_EQ(Map().Character->anchoredPosition(), above);
    // CamYFor holds the button's height between Ymin and Ymax. This line pins the result to the
    // lower limit itself; the next only shows that camera and helper agree.
    EXPECT_FLOAT_EQ(CamY(), Camera().Ymin) << "the first button lies under the band's foot";
    EXPECT_FLOAT_EQ(CamY(), CamYFor(1));
}

TEST_F(MapTest, TheRememberedLevelCarriesTheMarkerAndTheCameraAndAPlaceOffTheMapFallsBackToTheFirst) {
    // The stored place counts from 0: 49 is the last button, level 50, while 50 is already one
    // past the end and falls back to 0 just as 99 and -3 do.
    struct Case {
        int stored, marker;
    } cases[] = {{20, 20}, {49, 49}, {50, 0}, {99, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::Use(nullptr);
        // Written before Restart, which rebuilds the engine on the same store, so the new map
        // reads this place when it is made.
        engine::PlayerPrefs::SetInt("ImageCharacter", c.stored);
        Restart();
        OpenMap();
        EXPECT_EQ(Map().markerIndex(), c.marker);
        EXPECT_FLOAT_EQ(CamY(), CamYFor(c.marker + 1));
        EXPECT_FALSE(StarsUp(c.marker + 1)) << "the marker stands over the stars";
    }
}

TEST_F(MapTest, StoredStarsShowAsTheirKeySaysWithinNoneToThree) {
    // Having a key opens a level; the value only sets the stars and is held to 0 to 3. So 7 shows
    // as "111", and -4 shows none though level 7 stays open.
    struct Case {
        int level, stored;
        bool open;
        const char* container;  // "" hidden, else the stars shown
    } cases[] = {{2, 0, true, ""}, {3, 1, true, "100"}, {4, 2, true, "110"},
                 {5, 3, true, "111"}, {6, 7, true, "111"}, {7, -4, true, ""}};
    for (const Case& c : cases) engine::PlayerPrefs::SetInt("Level" + std::to_string(c.level), c.stored);
    OpenMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Button(c.level).isBlock, c.open);
        EXPECT_EQ(StarsUp(c.level), *c.container != '\0');
        if (*c.container) {
            EXPECT_EQ(StarsShown(c.level), c.container);
            // Built when first shown, yet drawn where they always were: over the button, after its number.
            EXPECT_EQ(Button(c.level).transform().GetChild(1), &Button(c.level).stars->transform());
            // StarsShown reads each star's own flag, which can be set under a hidden parent. This
            // checks that the first star is up along with everything above it.
            EXPECT_TRUE(Button(c.level).stars->transform().GetChild(0)->gameObject().activeInHierarchy());
        }
    }
    EXPECT_FALSE(Button(8).isBlock) << "no key: locked";
}

TEST_F(MapTest, TheSettingsButtonShowsAndHidesThePopupAndAPressOutsideHidesIt) {
    OpenMap();
    Press("ButtonSetting");
    EXPECT_TRUE(Map().isShowSetting);
    Seconds(0.3f);
    EXPECT_EQ(PopupState(), "Show");
    Press("ButtonSetting");
    EXPECT_FALSE(Map().isShowSetting) << "the button's own press is not one outside";
    // OpenMap clears the record of played clips as it ends, so these are the two presses on the
    // settings button.
    EXPECT_EQ(Played("ClickButton"), 2);
    // Corners either way round: a press on the pop-up's face keeps it, one on the map beside it hides it.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        // The area that counts as the pop-up's face must not depend on which corner is the lower
        // one. Each pass leaves the pop-up hidden, so the next press on the button shows it again.
        if (swapped) std::swap(Map().pointStartClickSetting, Map().pointEndClickSetting);
        Press("ButtonSetting");
        Seconds(0.3f);
        const engine::Vector2 title = CentreOf(*Shown("TitleSetting"));
        engine::Input::InjectTouchDown(kFinger, title);
        engine::Input::InjectTouchUp(kFinger, title);
        Seconds(0.3f);
        EXPECT_TRUE(Map().isShowSetting);
        // A raw touch, because Press can only aim at the middle of a named control.
        engine::Input::InjectTouchDown(kFinger, {270, 60});
        engine::Input::InjectTouchUp(kFinger, {270, 60});
        Seconds(0.5f);
        EXPECT_FALSE(Map().isShowSetting);
        EXPECT_EQ(PopupState(), "Hidden");
    }
}

TEST_F(MapTest, MusicSwitchedOffOnTheMapIsOffOnThePauseMenuOfTheNextLevel) {
    OpenMap();
    Press("ButtonSetting");
    Seconds(0.3f);
    Press("ButtonMusicMap");
    EXPECT_FALSE(Level().isShowMusic);
    EXPECT_EQ(AudioManager::Instance()->GetMusicVolume(), 0);
    // Index 1 is the picture for music off and index 0 the one for music on.
    EXPECT_EQ(Map().buttonMusicMap->sprite, Level().spriteButtonMusic[1]);
    EXPECT_EQ(Level().buttonMusic->sprite, Level().spriteButtonMusic[0]) << "the pause menu follows when it opens";
    // Closes the pop-up first, so that the press on the level button cannot also count as one
    // outside it.
    Press("ButtonSetting");
    Press("Level1");
    Press("ButtonPlay");
    EXPECT_FALSE(Level().isShowMusic);
    // ButtonPause has not been pressed: by the time the level has started, its music button
    // already has the off picture.
    EXPECT_EQ(Level().buttonMusic->sprite, Level().spriteButtonMusic[1]);
}

// The plug-in as the pop-up's share and leaderboard buttons reach it.
class MockBridge : public engine::NativeBridge {
public:
    MOCK_METHOD(void, Vibration, (int), (override));
    MOCK_METHOD(void, ShareText, (const std::string&), (override));
    MOCK_METHOD(void, ShareFBImage, (const std::string&, const std::string&, const std::string&), (override));
    MOCK_METHOD(void, authenLeaderboard, (const std::string&), (override));
    MOCK_METHOD(void, ShowLeaderboard, (), (override));
    MOCK_METHOD(void, SubmitScore, (int, const std::string&), (override));
    // Without an expectation, gMock's defaults apply: 0 from the int methods and an empty string
    // from the string ones.
    MOCK_METHOD(int, GetWithBanner, (), (override));
    MOCK_METHOD(int, GetHeighBanner, (), (override));
    MOCK_METHOD(std::string, GetDeviceTestAdmob, (), (override));
    MOCK_METHOD(std::string, GetDeviceTestFb, (), (override));
};

TEST_F(MapTest, ThePopupSharesTheGameShowsTheLeaderboardAndGoesBackToTheMenu) {
    auto owned = std::make_unique<::testing::NiceMock<MockBridge>>();
    // Kept because SetBridge takes over the pointer, and the expectations must be set before any
    // call can arrive.
    MockBridge& bridge = *owned;
    // With no count given, gMock demands exactly one call; NiceMock lets calls to the other
    // methods pass without a warning.
    EXPECT_CALL(bridge, ShareText(Config::LINK_APP));
    EXPECT_CALL(bridge, ShowLeaderboard());
    std::unique_ptr<engine::NativeBridge> previous = GameHelper::SetBridge(std::move(owned));
    OpenMap();
    Press("ButtonSetting");
    Seconds(0.3f);
    Press("ButtonShare");
    Press("ButtonLeaderboard");
    Press("ButtonBackMenu");
    EXPECT_EQ(Scene(), "SceneMenu");
    EXPECT_EQ(Played("ClickButton"), 4);
    // Takes the mock out of use again; its expectations are verified when it is destroyed.
    GameHelper::SetBridge(std::move(previous));
}

TEST_F(MapTest, ALockedLevelDoesNothingAndAnOpenOneOffersItsStartPanelWhoseCloseReturnsToTheMap) {
    OpenMap();
    Press("Level2");
    EXPECT_FALSE(IsShown(Level().panelLoadScenePlay));
    EXPECT_EQ(Played("ClickButton"), 0);
    Press("Level1");
    ASSERT_TRUE(IsShown(Level().panelLoadScenePlay));
    EXPECT_EQ(Level().textLevelMap->text, "Level 1");
    EXPECT_EQ(Level().buttonSceneSelect.get(), &Button(1));
    Press("ButtonCloseStart");
    EXPECT_FALSE(IsShown(Level().panelLoadScenePlay));
    EXPECT_TRUE(IsShown(Level().sceneMap));
    EXPECT_FALSE(IsShown(Level().scenePlay));
}

TEST_F(MapTest, ALevelCompletedShowsTheNextOpenAtOnceAndItsStarsOnTheMap) {
    // A key of 0 opens level 2 without any stars.
    engine::PlayerPrefs::SetInt("Level2", 0);
    OpenMap();
    Press("Level2");
    Press("ButtonPlay");
    EXPECT_FALSE(IsShown(Level().sceneMap));
    // The index of level 2, stored when play begins. The default of -1 tells a missing key from a
    // stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ImageCharacter", -1), 1);
    CompleteAndBackToTheMap(2);
    EXPECT_TRUE(IsShown(Level().sceneMap));
    EXPECT_FALSE(IsShown(Level().scenePlay));
    EXPECT_TRUE(Button(3).isBlock) << "opened by the completion, shown so before the scene loads again";
    EXPECT_EQ(Button(3).imageButton->sprite, Map().arrSpriteButtonPlayOpen);
    EXPECT_EQ(Map().markerIndex(), 1);
    // The stars are set to two although their holder is hidden under the marker, since StarsShown
    // does not look at the holder's own flag.
    EXPECT_EQ(StarsShown(2), "110");
    EXPECT_FALSE(StarsUp(2)) << "under the marker";
    EXPECT_FLOAT_EQ(CamY(), CamYFor(2));
    // The next level starts from its button; the marker's level shows its stars again.
    Press("Level3");
    Press("ButtonPlay");
    // StarsUp reads the holder's own flag, so it works while the map is hidden behind the play
    // view.
    EXPECT_TRUE(StarsUp(2));
}

TEST_F(MapTest, LevelsAndIndexesOffTheMapAreIgnored) {
    OpenMap();
    Level().indexLevel = 51;  // as after the last level
    Map().InitSceneMap();
    // The buttons are indexed 0 to 49, so 50 and -1 are the nearest indexes outside on either
    // side.
    Map().SetParamButton(50);
    Map().SetParamButton(-1);
    EXPECT_EQ(Map().markerIndex(), 0);
}

TEST_F(MapTest, AMapThatCannotBeMadeSaysSoInOneLineAndTheMenuOpens) {
    struct Case {
        const char* name;
        engine::TemplateFactory factory;
        const char* line;
    } cases[] = {
        {"no template", [](engine::Transform*) -> engine::GameObject* { return nullptr; }, "Map/SceneMap"},
        {"no buttons",
         [](engine::Transform* parent) {
             // A view with the GameMap component but no buttons under it gets past the template
             // step and fails at the next, so the logged line names ButtonScenes instead.
             engine::GameObject* view = engine::NewGameObject("SceneMap", parent);
             view->AddComponent<GameMap>();
             return view;
         },
         "ButtonScenes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        engine::Log::Sink previous =
            engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
        OpenStartScene(*engine);
        // Must be in place before the play scene asks for its map.
        engine::Resources::RegisterTemplate(kTemplateMap, c.factory);
        EnterPlayScene(*engine);
        engine->RunFrames(3);
        // The sink writes into this pass's own vector, so it has to be removed before that vector
        // goes.
        engine::Log::SetSink(previous);
        // Puts the usual templates back, so that later maps are not made by the failing factory.
        RegisterMapTemplates();
        EXPECT_EQ(Scene(), "SceneMenu");
        // An assertion that ends the test, because the next line reads lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        Restart();
    }
}

}  // namespace
