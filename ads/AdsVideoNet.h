// The video network adapter: the service loads its two placements itself; the game only asks whether
// one is ready and shows it.
#pragma once

#include "ads/AdAdapter.h"

#include <string>

namespace tarrow {

class AdsVideoNet : public AdAdapter {
public:
    // The service's placements for interstitials and rewarded videos.
    static inline const std::string kPlacementVideo = "video";
    static inline const std::string kPlacementReward = "rewardedVideo";

    AdsVideoNet();

    bool isInit = false;

    // Starts the service with Config::VIDEONET_ID_APP, once, where the device supports it.
    void InitAds();
    // Shows the interstitial placement if it is ready (true).
    bool ShowInterstitial();
    // Shows the rewarded placement if it is ready (true); a video watched to its end tells the listener.
    bool ShowRewardVideo();

private:
    void OnResult(const engine::AdReport& report);
};

}  // namespace tarrow
