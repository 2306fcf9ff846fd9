// The ad manager's rotation over the network orders, its last resort and preload, the rewarded-video
// listener and the banner, on the desktop's simulated networks.
#include "ads/AdsFixture.h"
#include "core/GameHelper.h"
#include "platform/ads/DesktopAppEvents.h"
#include "platform/bridge/NativeBridge.h"
#include "support/LogCapture.h"

#include <memory>

using tarrow::AdsType;

namespace {

class AdsManagerTest : public AdsFixture {};

// Who shows each of a run of interstitials, every network having an ad each time.
TEST_F(AdsManagerTest, InterstitialsRotateOverTheOrderAndTheCounterWraps) {
    struct Case {
        const char* what;
        std::vector<int> remote;  // empty: no remote settings manager
        std::vector<int> shownBy;
        std::vector<int> counters;
    };
    const Case cases[] = {
        {"built-in order", {}, {1, 0, 1, 0}, {1, 0, 1, 0}},
        {"an empty remote order falls back to the built-in one", {-1}, {1, 0, 1, 0}, {1, 0, 1, 0}},
        {"remote {3}: Vungle every time, the counter stays 0", {3}, {3, 3, 3}, {0, 0, 0}},
        {"remote {0, 3, 1}", {0, 3, 1}, {0, 3, 1, 0}, {1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetIds();
        Open(!c.remote.empty());
        if (firebase) {
            firebase->arrStringFull = c.remote == std::vector{-1} ? std::vector<int>{} : c.remote;
            manager->InitInterstitialAds();
            Seconds(0.5f);
        }
        for (std::size_t i = 0; i < c.shownBy.size(); ++i) {
            manager->ShowInterstitialAds();
            EXPECT_EQ(FullScreenBy(), c.shownBy[i]) << "call " << i;
            EXPECT_EQ(manager->countInitialization, c.counters[i]) << "call " << i;
            CloseAd();  // the network loads its next one at once
        }
        TearDown();
        if (firebase) engine::Destroy(&firebase->gameObject());
        engine::Destroy(&manager->gameObject());
        Seconds(0.1f);
        firebase = nullptr;
    }
}

TEST_F(AdsManagerTest, RewardedVideosRotateOverTheBuiltInOrder) {
    SetIds();
    Open();
    ListenForRewards();
    const int expected[] = {2, 0, 2};
    for (int network : expected) {
        manager->ShowRewardedVideo(AdsType::COIN_MAP);
        EXPECT_EQ(FullScreenBy(), network);
        FinishAd();
        Seconds(0.5f);  // the video network loads its placement again by itself
    }
    EXPECT_EQ(rewards, (std::vector<std::pair<AdsType, bool>>(3, {AdsType::COIN_MAP, true})));
}

TEST_F(AdsManagerTest, ARemoteOrderShorterThanTheCounterStartsWithinItAndWraps) {
    SetIds();
    Open(true);
    firebase->arrStringFull = {0, 1, 3};
    manager->InitInterstitialAds();
    Seconds(0.5f);
    manager->countInitialization = 2;
    firebase->arrStringFull = {1, 0};

    manager->ShowInterstitialAds();  // position 2 mod 2: Audience Network first

    EXPECT_EQ(FullScreenBy(), 1);
    EXPECT_EQ(manager->countInitialization, 0);
}

TEST_F(AdsManagerTest, WithNoAdReadyNothingShowsNoListenerIsToldTheCounterMovesAndTheNextIsPreloaded) {
    SetIds({0, 0, 0, 0});
    Open();
    ListenForRewards();

    manager->ShowInterstitialAds();
    manager->ShowRewardedVideo(AdsType::COIN_MAP);
    Seconds(0.5f);

    EXPECT_EQ(FullScreenBy(), -1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(manager->countInitialization, 1);
    EXPECT_EQ(manager->countRewardBasedVideo, 1);
    // The next interstitial is tried on AdMob first: its load was asked for again.
    EXPECT_EQ(Network(0).pendingLoads(), 0);  // and has failed again, no fill
    Config::ADS_FILL = {100, 100, 100, 100};
    manager->ShowInterstitialAds();  // asks both networks again; neither had an ad
    EXPECT_EQ(FullScreenBy(), -1);
    EXPECT_EQ(Network(0).pendingLoads() + Network(1).pendingLoads(), 2);
}

TEST_F(AdsManagerTest, AnAdMobVideoClosedBeforeItsEndTellsTheListenerOnceWithNoReward) {
    SetIds({100, 100, 0, 100});  // the video network has nothing: AdMob shows
    Open();
    ListenForRewards();

    manager->ShowRewardedVideo(AdsType::COIN_MAP);
    ASSERT_EQ(FullScreenBy(), 0);
    Seconds(2);
    CloseAd();
    Seconds(1);

    EXPECT_EQ(rewards, (std::vector<std::pair<AdsType, bool>>{{AdsType::COIN_MAP, false}}));
}

TEST_F(AdsManagerTest, AVideoThatFailedToLoadAndIsAskedAgainPaysExactlyOnce) {
    SetIds({100, 100, 0, 100});
    Config::ADS_LATENCY[0] = 2000;
    Open();
    ListenForRewards();
    ASSERT_EQ(engine::SimulatedAdNetwork::FailAllPending(), 2);  // AdMob's interstitial and video
    Seconds(0.5f);

    manager->ShowRewardedVideo(AdsType::COIN_MAP);  // none ready: AdMob is asked again
    EXPECT_EQ(FullScreenBy(), -1);
    Seconds(4);  // its SDK's start, then the load
    manager->ShowRewardedVideo(AdsType::COIN_MAP);
    ASSERT_EQ(FullScreenBy(), 0);
    FinishAd();
    Seconds(1);

    EXPECT_EQ(rewards, (std::vector<std::pair<AdsType, bool>>{{AdsType::COIN_MAP, true}}));
}

TEST_F(AdsManagerTest, TheListenerGoesWithTheComponentThatSetIt) {
    SetIds({100, 100, 0, 100});
    Open();
    ListenForRewards();
    engine::Destroy(&listener->gameObject());
    Seconds(0.1f);

    manager->ShowRewardedVideo(AdsType::COIN_MAP);
    ASSERT_EQ(FullScreenBy(), 0);
    FinishAd();

    EXPECT_TRUE(rewards.empty());
}

// A second manager (a scene that holds one loaded again) goes at once and leaves the first one's ads be.
TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsAds) {
    SetIds();
    Open();
    engine::Ref<tarrow::AdsManager> copy = engine::NewGameObject("AdsManager")->AddComponent<tarrow::AdsManager>();
    Seconds(0.5f);

    EXPECT_FALSE(copy);
    EXPECT_EQ(tarrow::AdsManager::Instance(), manager);
    for (int round = 0; round < 2; ++round) {  // the first one hears its ad close and loads the next
        EXPECT_TRUE(manager->theAdsFacebook.ShowInterstitial()) << round;
        CloseAd();
    }
}

TEST_F(AdsManagerTest, AnAudienceNetworkInterstitialShowsOnceUntilItIsLoadedAgain) {
    SetIds();
    Open();
    tarrow::AdsFacebook& facebook = manager->theAdsFacebook;

    EXPECT_TRUE(facebook.ShowInterstitial());
    EXPECT_FALSE(facebook.ShowInterstitial());
    EXPECT_FALSE(facebook.isLoadedFull);
    CloseAd();  // closing asks for the next one
    EXPECT_TRUE(facebook.ShowInterstitial());
}

TEST_F(AdsManagerTest, VungleLoadsNothingUntilItsSdkIsReadyThenBothPlacementsOnce) {
    SetIds();
    Config::ADS_LATENCY[3] = 1000;
    Open();  // the built-in orders never name Vungle
    tarrow::AdsVungle& vungle = manager->theVungle;

    vungle.RequestInterstitial();
    vungle.RequestRewardVideo();
    EXPECT_EQ(Network(3).pendingLoads(), 0);
    EXPECT_FALSE(vungle.isLoadingFull);

    vungle.InitAds();
    EXPECT_EQ(vungle.isInitial, 1);
    Seconds(1.1f);
    EXPECT_EQ(vungle.isInitial, 2);
    EXPECT_EQ(Network(3).pendingLoads(), 2);
    vungle.RequestInterstitial();  // pending: not again
    EXPECT_EQ(Network(3).pendingLoads(), 2);
    Seconds(1.1f);
    vungle.RequestInterstitial();  // a new remote order asks again: the loaded ad stays ready
    EXPECT_TRUE(vungle.ShowInterstitial());
}

// A network that fails or never answers a load does not keep the next load away.
TEST_F(AdsManagerTest, ALoadThatFailedOrWasNeverAnsweredDoesNotBlockTheNext) {
    SetIds();
    Config::ADS_LATENCY = {3600000, 3600000, 3600000, 3600000};  // nothing ever answers
    Open();
    tarrow::AdsAdMob& admob = manager->theAdsAdmob;
    ASSERT_TRUE(admob.interstitial.has_value());  // asked for when the manager started
    const double asked = admob.interstitial->since;
    Seconds(10);
    admob.RequestInterstitial();  // still waiting: not asked again
    EXPECT_EQ(admob.interstitial->since, asked);
    Seconds(tarrow::AdLoad::kTimeout);
    admob.RequestInterstitial();  // lost: dropped and asked afresh
    ASSERT_TRUE(admob.interstitial.has_value());
    EXPECT_GT(admob.interstitial->since, asked);
    EXPECT_FALSE(admob.interstitial->Lost());

    tarrow::AdsVungle& vungle = manager->theVungle;
    vungle.isInitial = 2;  // as if the SDK had come up
    Network(3).Initialize("vungle-app", {});

    vungle.RequestInterstitial();
    ASSERT_TRUE(vungle.isLoadingFull);
    engine::SimulatedAdNetwork::FailAllPending();
    Seconds(0.1f);
    EXPECT_FALSE(vungle.isLoadingFull);
}

// A plug-in that gives this device test ids.
class TestDeviceBridge : public engine::NativeBridge {
public:
    void Vibration(int) override {}
    void ShareText(const std::string&) override {}
    void ShareFBImage(const std::string&, const std::string&, const std::string&) override {}
    void authenLeaderboard(const std::string& id) override { signedIn = id; }
    void ShowLeaderboard() override {}
    void SubmitScore(int, const std::string&) override {}
    int GetWithBanner() override { return 0; }
    int GetHeighBanner() override { return 0; }
    std::string GetDeviceTestAdmob() override { return "ADMOB-DEVICE"; }
    std::string GetDeviceTestFb() override { return "FB-DEVICE"; }
    static inline std::string signedIn;
};

TEST_F(AdsManagerTest, InTestModeAFailedAudienceBannerIsLoggedAndAnAdMobBannerTakesTheTopInstead) {
    SetIds({100, 0, 100, 100});
    Config::MODE_TEST = true;
    auto previous = tarrow::GameHelper::SetBridge(std::make_unique<TestDeviceBridge>());
    LogCapture log;
    Open();
    manager->ShowBanner();
    Seconds(0.5f);

    const auto logged = [&](const std::string& line) {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    };
    EXPECT_TRUE(logged("=====IdTest FacebookBanner: FB-DEVICE"));
    EXPECT_TRUE(logged("=====IdTest Facebook Full: FB-DEVICE"));
    EXPECT_TRUE(logged("=====IdTest Admob: ADMOB-DEVICE"));
    EXPECT_TRUE(logged("=====FBBanner Loi: No fill"));
    EXPECT_TRUE(logged("=====FBFull Loi: No fill"));
    const std::vector<engine::ShownBanner> banners = engine::AdScreen::Get().banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, 0);
    EXPECT_EQ(banners[0].position, engine::AdPosition::Top);
    EXPECT_EQ(TestDeviceBridge::signedIn, Config::LEADER_ID_LEVEL);

    manager->HideBanner();
    Seconds(0.1f);
    EXPECT_TRUE(engine::AdScreen::Get().banners().empty());
    tarrow::GameHelper::SetBridge(std::move(previous));
}

TEST_F(AdsManagerTest, ShowingTheBannerAfterBothBannersFailedAsksAgainAndShowsWhatLoads) {
    SetIds({0, 0, 100, 100});
    Open();
    manager->HideBanner();
    Seconds(0.5f);
    EXPECT_FALSE(manager->theAdsFacebook.adView.has_value());
    EXPECT_FALSE(manager->theAdsAdmob.bannerView.has_value());

    Config::ADS_FILL[1] = 100;
    tarrow::AdsManager::UseNetworks(tarrow::DesktopAdNetworks());  // Audience Network fills again
    manager->ShowBanner();
    Seconds(0.5f);

    const std::vector<engine::ShownBanner> banners = engine::AdScreen::Get().banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, 1);
}

// The app's activation is reported once at start, whether the service had to be started first or not.
TEST_F(AdsManagerTest, TheAppActivationIsReportedOnceAtStart) {
    for (bool startedBefore : {false, true}) {
        auto service = std::make_unique<engine::DesktopAppEvents>();
        service->initialised = startedBefore;
        engine::DesktopAppEvents* events = service.get();
        tarrow::AdsManager::UseAppEvents(std::move(service));
        SetIds();
        Open();
        EXPECT_TRUE(events->initialised);
        EXPECT_EQ(events->activations, 1) << startedBefore;
        engine::Destroy(&manager->gameObject());
        Seconds(0.1f);
    }
    tarrow::AdsManager::UseAppEvents(nullptr);
}

TEST_F(AdsManagerTest, WithoutIdsNoNetworkLoadsAnything) {
    Config::ResetSettings();
    Config::ADS_LATENCY = {100, 100, 100, 100};
    Open();
    manager->ShowBanner();
    manager->ShowInterstitialAds();
    manager->ShowRewardedVideo(AdsType::COIN_MAP);
    Seconds(1);

    EXPECT_EQ(FullScreenBy(), -1);
    EXPECT_TRUE(engine::AdScreen::Get().banners().empty());
    for (int n = 0; n < 4; ++n) EXPECT_EQ(Network(n).pendingLoads(), 0);
}

}  // namespace
