// The single entry point for advertising: the four network adapters, the rotating order in which they
// are tried, the banner and the listener told when a rewarded video ends.
#pragma once

#include <functional>
#include <vector>

#include "core/Singleton.h"

namespace tarrow {

// What a rewarded video pays for, handed back to the listener.
enum class AdsType { ADD_BUBBLE = 0, COIN_MAP = 1 };

class AdsManager : public Singleton<AdsManager> {
public:
    // Rotation counters for interstitials and rewarded videos; they live as long as the process.
    static inline int countInitialization = 0;
    static inline int countRewardBasedVideo = 0;

    bool isShowBanner = false;        // the banner is wanted on screen
    AdsType typeReward = AdsType::COIN_MAP;  // the purpose of the rewarded video last requested

    // Initialises and preloads every network of the interstitial order, in order.
    void InitInterstitialAds();
    // Initialises and preloads every network of the rewarded-video order, in order.
    void InitRewardAds();

protected:
    void Awake() override;
};

}  // namespace tarrow
