// Against the local services server: a new interstitial order written on the server changes which
// network shows the next interstitial in the running game.
#include "ads/AdsFixture.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"
#include "support/LocalServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace tarrow;
using namespace std::chrono_literals;

namespace {

class RemoteOrderTest : public ::testing::Test {
protected:
    void TearDown() override {
        AdsManager::UseNetworks({});
        Config::ResetSettings();
    }
    // Frames at a player's pace until `done` holds or `frames` have run.
    bool RunFramesUntil(int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine.Frame();
            std::this_thread::sleep_for(16ms);
        }
        return done();
    }
    static int FullScreenBy() {
        auto shown = engine::AdScreen::Get().fullScreen();
        return shown ? shown->network : -1;
    }

    engine::Engine engine;
};

TEST_F(RemoteOrderTest, AnOrderChangedOnTheServerDecidesWhoShowsTheNextInterstitial) {
    LocalServices services;
    SetAdIds();
    Config::FIREBASE_URL = services.Url() + "/";
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
    AdsManager::UseNetworks(DesktopAdNetworks());
    OpenPlayView(engine);
    FirebaseManager* remote = FirebaseManager::Instance();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(remote && ads);
    ASSERT_TRUE(RunFramesUntil(120, [&] { return remote->arrStringFull == std::vector<int>{1, 0, 3}; }));

    services.server.Write("game_config/android", {{"step_show_ads", "3"}}, true);
    ASSERT_TRUE(RunFramesUntil(60, [&] { return remote->arrStringFull == std::vector<int>{3}; }));
    // Vungle, named for the first time, starts and loads its placements.
    ASSERT_TRUE(RunFramesUntil(60, [&] { return ads->theVungle.isInitial == 2 && !ads->theVungle.isLoadingFull; }));
    ads->ShowInterstitialAds();

    EXPECT_EQ(FullScreenBy(), 3);
    EXPECT_EQ(ads->countInitialization, 0);
}

}  // namespace
