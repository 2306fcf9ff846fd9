// Vungle's calls and its three events: initialised, ad playable, ad finished.
#include "ads/AdsVungle.h"

#include "ads/AdsManager.h"
#include "core/Config.h"
#include "platform/time/Time.h"

namespace tarrow {

using Kind = engine::AdReport::Kind;

AdsVungle::AdsVungle() : AdAdapter(3) {}

void AdsVungle::InitAds() {
    if (isInitial != 0) return;
    // Stays 1 until the Initialised report arrives. Requests made in between are dropped by
    // Request, and OnEvent makes up for them by loading both placements.
    isInitial = 1;
    if (engine::AdNetwork* network = sdk())
        network->Initialize(Config::VUNGLE_ID_APP, OnMainThread([this](const auto& r) { OnEvent(r); }));
}

void AdsVungle::OnEvent(const engine::AdReport& report) {
    // The same handler serves initialisation and both placements, so the unit tells whose flag or
    // reload a report concerns.
    const bool full = report.unit == Config::VUNGLE_FULL, reward = report.unit == Config::VUNGLE_REWARD;
    switch (report.kind) {
        case Kind::Initialised:
            // Must come before the two requests, which do nothing unless the state is 2.
            isInitial = 2;
            RequestInterstitial();
            RequestRewardVideo();
            break;
        case Kind::Loaded:
        case Kind::Failed:  // a failed load is over too: the next request may try again
            if (full) isLoadingFull = false;
            if (reward) isLoadingReward = false;
            break;
        case Kind::Closed:
            // Loads the next ad as soon as this one is over.
            if (full) RequestInterstitial();
            if (reward) {
                // A video closed before its end sends the listener nothing, not a false; the
                // placement is reloaded either way.
                if (report.completed) AdsManager::CallOnRewardBasedVideo(true);
                RequestRewardVideo();
            }
            break;
        default:
            break;
    }
}

// The flag and start time come in by reference, so both placements share this logic yet keep
// separate states.
void AdsVungle::Request(bool& loading, double& since, engine::AdFormat format, const std::string& placement) {
    const double now = engine::Time::realtimeAsDouble();
    engine::AdNetwork* network = sdk();
    // A load pending since 50 still blocks at 80, exactly 30 seconds later; just after that it
    // counts as lost and a new one may start.
    if (isInitial != 2 || !network || (loading && now - since <= AdLoad::kTimeout)) return;
    loading = true;
    since = now;
    network->Load(format, placement, OnMainThread([this](const auto& r) { OnEvent(r); }));
}

void AdsVungle::RequestInterstitial() {
    Request(isLoadingFull, fullSince_, engine::AdFormat::Interstitial, Config::VUNGLE_FULL);
}

void AdsVungle::RequestRewardVideo() {
    Request(isLoadingReward, rewardSince_, engine::AdFormat::RewardedVideo, Config::VUNGLE_REWARD);
}

bool AdsVungle::Play(const std::string& placement) {
    engine::AdNetwork* network = sdk();
    // Readiness comes from the SDK, not from the loading flags, which only hold back repeated
    // loads.
    return network && network->IsReady(placement) && network->Show(placement);
}

bool AdsVungle::ShowInterstitial() {
    return Play(Config::VUNGLE_FULL);
}

bool AdsVungle::ShowRewardVideo() {
    return Play(Config::VUNGLE_REWARD);
}

}  // namespace tarrow
