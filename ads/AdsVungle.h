// The Vungle adapter: interstitial and rewarded placements, loaded only once the SDK is initialised.
#pragma once

#include "ads/AdAdapter.h"

namespace tarrow {

class AdsVungle : public AdAdapter {
public:
    AdsVungle();

    int isInitial = 0;  // 0 not started, 1 starting, 2 ready
    bool isLoadingFull = false, isLoadingReward = false;  // a load of that placement is pending

    // Starts the SDK with Config::VUNGLE_ID_APP, once; when it is ready both placements load.
    void InitAds();
    // Loads the interstitial placement once the SDK is ready, unless a load is pending.
    void RequestInterstitial();
    // Plays the interstitial placement if it has an ad (true).
    bool ShowInterstitial();
    // Loads the rewarded placement once the SDK is ready, unless a load is pending.
    void RequestRewardVideo();
    // Plays the rewarded placement if it has an ad (true); a video watched to its end tells the listener.
    bool ShowRewardVideo();

private:
    // Starts a load of `placement` unless one is pending and not lost.
    void Request(bool& loading, double& since, engine::AdFormat format, const std::string& placement);
    void OnEvent(const engine::AdReport& report);
    bool Play(const std::string& placement);

    double fullSince_ = 0, rewardSince_ = 0;  // when the pending loads started
};

}  // namespace tarrow
