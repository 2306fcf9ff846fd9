// The ad manager: network order, rotation, banner and the rewarded-video listener.
#include "ads/AdsManager.h"

namespace tarrow {

void AdsManager::Awake() {
    RegisterPersistent();
}

void AdsManager::InitInterstitialAds() {}

void AdsManager::InitRewardAds() {}

}  // namespace tarrow
