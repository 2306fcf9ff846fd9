// The AdMob adapter: banner, interstitial and rewarded video, each loaded once and reloaded after use.
#pragma once

#include "ads/AdAdapter.h"

#include <optional>
#include <string>

namespace tarrow {

class AdsAdMob : public AdAdapter {
public:
    AdsAdMob();

    // The network's three ads, absent when none is loaded or loading.
    std::optional<AdLoad> bannerView, interstitial, rewardBasedVideo;
    engine::AdPosition currentPositionBanner = engine::AdPosition::Top;
    bool isComplete = false;  // the rewarded video on screen has paid its reward
    bool isInit = false;

    // Starts the SDK with Config::ADMOB_ID_APP, once.
    void InitAds();
    // "TOP" or "BOTTOM" places the banner (another word keeps its place); loads one unless one is there.
    void RequestBanner(const std::string& strBanner);
    // Shows the banner if there is one (true); it appears when it has loaded.
    bool ShowBanner();
    void HideBanner();
    void DestroyBanner();
    // Loads an interstitial unless one is there.
    void RequestInterstitial();
    // Shows the loaded interstitial (true); otherwise asks for one and gives false.
    bool ShowInterstitial();
    // Loads a rewarded video unless one is held.
    void RequestRewardVideo();
    // Shows the loaded rewarded video (true); otherwise asks for one and gives false.
    bool ShowRewardBasedVideo();

private:
    // A new request: in test mode, from this device's test id when it has one.
    void CreateAdRequest();
    // Shows the unit's ad if it is held and loaded; true when it did.
    bool ShowHeld(const std::optional<AdLoad>& load, const std::string& unit) const;
    void OnBanner(const engine::AdReport& report);
    void OnInterstitial(const engine::AdReport& report);
    void OnRewardBasedVideo(const engine::AdReport& report);
};

}  // namespace tarrow
