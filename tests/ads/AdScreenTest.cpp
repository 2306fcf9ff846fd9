// The simulated networks on the play view: the banner stands at the top while the view does, and a
// full-screen ad takes every touch until its close button is pressed.
#include "ads/AdsFixture.h"
#include "level_play/PlayViewFixture.h"
#include "platform/render/Screen.h"
#include "shooting/Player.h"

using namespace tarrow;

namespace {

class AdScreenTest : public PlayViewFixture {
protected:
    void SetUp() override {
        SetAdIds();
        AdsManager::UseNetworks(DesktopAdNetworks());
        PlayViewFixture::SetUp();
        Press("ButtonCloseDaily");  // the first day's wheel, over the map
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        Seconds(0.5f);  // every network has loaded
    }
    void TearDown() override {
        PlayViewFixture::TearDown();
        AdsManager::UseNetworks({});
        Config::ResetSettings();
    }
    engine::GameObject* TopHit(engine::Vector2 screen) const {
        const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(screen);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    bool AdShown() const { return engine::AdScreen::Get().fullScreen().has_value(); }
    void WaitForAim() {
        ASSERT_TRUE(engine.RunUntil([] { return Player::Instance()->playerState == PlayerState::Standard; }, 900));
    }

    AdsManager* ads = nullptr;
};

TEST_F(AdScreenTest, TheAudienceBannerStandsAtTheTopWhileThePlayViewIsUpAndGoesWithIt) {
    EXPECT_TRUE(engine::AdScreen::Get().banners().empty()) << "none over the map";
    StartLevel(2);
    Seconds(0.5f);
    const std::vector<engine::ShownBanner> banners = engine::AdScreen::Get().banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, 1);
    EXPECT_EQ(banners[0].position, engine::AdPosition::Top);
    EXPECT_TRUE(ads->isShowBanner);

    level->BackMap();
    Seconds(0.2f);
    EXPECT_TRUE(engine::AdScreen::Get().banners().empty()) << "gone with the play view";
    StartLevel(2);
    Seconds(0.5f);
    EXPECT_EQ(engine::AdScreen::Get().banners().size(), 1u);

    engine::World::Current().LoadScene(kStartScene);  // the play view leaves with its scene
    Seconds(0.2f);
    EXPECT_FALSE(ads->isShowBanner);
    EXPECT_TRUE(engine::AdScreen::Get().banners().empty());
}

// Each tap would change the game if it reached it; under the ad none does.
TEST_F(AdScreenTest, AFullScreenAdTakesEveryTouchUntilItsCloseButtonIsPressed) {
    struct Case {
        const char* what;
        bool levelStarted;
        const char* control;  // pressed at its centre; null: a shot over the board
        std::function<bool(const GameLevel&)> unchanged;
    };
    const Case cases[] = {
        {"a level's button on the map", false, "Level1",
         [](const GameLevel& level) { return !level.panelLoadScenePlay->activeSelf(); }},
        {"the pause button", true, "ButtonPause", [](const GameLevel& level) { return !level.isShowPause; }},
        {"a shot over the board", true, nullptr,
         [](const GameLevel&) { return Player::Instance()->playerState == PlayerState::Standard; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.levelStarted) {
            StartLevel(2);
            WaitForAim();
        }
        const engine::Vector2 point = c.control ? CentreOf(*Shown(c.control))
                                                : engine::Vector2{engine::Screen::width() * 0.3f,
                                                                  engine::Screen::height() * 0.5f};
        ads->ShowInterstitialAds();
        ASSERT_TRUE(AdShown());
        Seconds(0.2f);
        ASSERT_NE(TopHit(point), nullptr);
        EXPECT_TRUE(TopHit(point)->transform().IsChildOf(Shown("AdFullScreen")->transform()) ||
                    TopHit(point) == Shown("AdFullScreen"));

        Tap(point);
        Seconds(0.5f);
        EXPECT_TRUE(c.unchanged(*level));
        EXPECT_TRUE(AdShown());

        Seconds(engine::AdScreen::kInterstitialWait);  // the close button comes up
        Press("AdClose");
        Seconds(0.2f);
        EXPECT_FALSE(AdShown());
        Tap(point);  // now it reaches the game
        Seconds(0.5f);
        EXPECT_FALSE(c.unchanged(*level));
        Seconds(0.5f);
        if (level->isShowPause) {  // put the menu away as a player would, so the next case's tap is a shot
            Press("ButtonPause");
            Seconds(0.5f);
        }
    }
}

// The video network tells only of videos watched to their end.
TEST_F(AdScreenTest, AVideoLeftEarlyPaysNothingAndOneWatchedToItsEndPays) {
    std::vector<bool> paid;
    AdsManager::SetOnRewardBasedVideo(*level, [&](AdsType, bool finish) { paid.push_back(finish); });

    ads->ShowRewardedVideo(AdsType::COIN_MAP);
    ASSERT_TRUE(AdShown());
    Seconds(2);
    Press("AdClose");  // a video's close button is there from the start
    Seconds(1);
    ads->ShowRewardedVideo(AdsType::COIN_MAP);  // the video network's own placement has not come back
    ASSERT_TRUE(AdShown());                      // yet, so AdMob's video shows
    Seconds(engine::AdScreen::kVideoLength + 0.5f);
    const engine::Vector2 close = CentreOf(*Shown("AdClose"));  // this time with the mouse, as on a desktop
    engine::Input::InjectMouseDown(close);
    engine::Input::InjectMouseUp(close);
    Seconds(1);
    EXPECT_FALSE(AdShown());

    EXPECT_EQ(paid, std::vector<bool>{true});
}

}  // namespace
