// The video network's calls and its results.
#include "ads/AdsVideoNet.h"

#include "ads/AdsManager.h"
#include "core/Config.h"

namespace tarrow {

AdsVideoNet::AdsVideoNet() : AdAdapter(2) {}

void AdsVideoNet::InitAds() {
    if (isInit) return;
    // Set before the support check, so an unsupported device is asked only once.
    isInit = true;
    engine::AdNetwork* network = sdk();
    // One listener, given at initialisation, hears the results of both placements; OnResult
    // therefore has to sort them by unit.
    if (network && network->IsSupported())
        network->Initialize(Config::VIDEONET_ID_APP, OnMainThread([this](const auto& r) { OnResult(r); }));
}

void AdsVideoNet::OnResult(const engine::AdReport& report) {
    // Skipped and failed videos report nothing.
    if (report.kind == engine::AdReport::Kind::Closed && report.unit == kPlacementReward && report.completed)
        AdsManager::CallOnRewardBasedVideo(true);
}

bool AdsVideoNet::ShowInterstitial() {
    engine::AdNetwork* network = sdk();
    // A placement that is not ready gives false and starts nothing, so the manager's rotation
    // simply moves on to its next network.
    return network && network->IsReady(kPlacementVideo) && network->Show(kPlacementVideo);
}

bool AdsVideoNet::ShowRewardVideo() {
    engine::AdNetwork* network = sdk();
    return network && network->IsReady(kPlacementReward) && network->Show(kPlacementReward);
}

}  // namespace tarrow
