// AdMob's calls and the handling of its reports.
#include "ads/AdsAdMob.h"

#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "platform/log/Log.h"

namespace tarrow {

using engine::AdFormat;
using Kind = engine::AdReport::Kind;

AdsAdMob::AdsAdMob() : AdAdapter(0) {}

void AdsAdMob::InitAds() {
    if (isInit) return;
    // Set before the SDK lookup, so a device without the SDK is not tried again on later calls.
    isInit = true;
    // The iOS option that pauses the app under a full-screen ad has nothing to act on here.
    if (engine::AdNetwork* network = sdk()) network->Initialize(Config::ADMOB_ID_APP, {});
}

// Runs ahead of every load so that the test device is registered before the network picks an ad.
// Outside test mode, or with an empty id, it does nothing and the load goes on as usual.
void AdsAdMob::CreateAdRequest() {
    if (!Config::MODE_TEST) return;
    const std::string id = GameHelper::GetDeviceTestAdmob();
    if (id.empty()) return;
    engine::Log::Warning("=====IdTest Admob: " + id);  // test mode asks for these lines
    if (engine::AdNetwork* network = sdk()) network->AddTestDevice(id);
}

void AdsAdMob::RequestBanner(const std::string& strBanner) {
    if (strBanner == "TOP") currentPositionBanner = engine::AdPosition::Top;
    if (strBanner == "BOTTOM") currentPositionBanner = engine::AdPosition::Bottom;
    CreateAdRequest();
    // StartLoad gives true only when sdk() was not null, which is why the next line uses the
    // pointer unchecked.
    if (StartLoad(bannerView, AdFormat::Banner, Config::ADMOB_BANNER, [this](const auto& r) { OnBanner(r); }))
        sdk()->SetBannerPosition(Config::ADMOB_BANNER, currentPositionBanner);
}

void AdsAdMob::OnBanner(const engine::AdReport& report) {
    engine::AdNetwork* network = sdk();
    // A report can arrive after DestroyBanner has emptied bannerView; it is then dropped.
    if (!bannerView || !network) return;
    if (report.kind == Kind::Loaded) {
        bannerView->loaded = true;
        // The wish is read when the load ends, not when it began, since ShowBanner or HideBanner
        // on the manager may have changed it meanwhile.
        if (BannerWanted())
            network->Show(Config::ADMOB_BANNER);
        else
            network->Hide(Config::ADMOB_BANNER);
    } else if (report.kind == Kind::Failed) {
        // No new load starts here. With bannerView empty, ShowBanner gives false, and that lets
        // the manager ask for a banner again.
        DestroyBanner();
    }
}

bool AdsAdMob::ShowBanner() {
    engine::AdNetwork* network = sdk();
    if (!network || !bannerView) return false;
    network->Show(Config::ADMOB_BANNER);
    return true;
}

void AdsAdMob::HideBanner() {
    if (engine::AdNetwork* network = sdk(); network && bannerView) network->Hide(Config::ADMOB_BANNER);
}

void AdsAdMob::DestroyBanner() {
    // Destroy has to come before the reset, since the guard tests bannerView. The reset itself
    // happens even without an SDK.
    if (engine::AdNetwork* network = sdk(); network && bannerView) network->Destroy(Config::ADMOB_BANNER);
    bannerView.reset();
}

void AdsAdMob::RequestInterstitial() {
    CreateAdRequest();
    StartLoad(interstitial, AdFormat::Interstitial, Config::ADMOB_FULL, [this](const auto& r) { OnInterstitial(r); });
}

void AdsAdMob::OnInterstitial(const engine::AdReport& report) {
    if (!interstitial) return;
    if (report.kind == Kind::Loaded) interstitial->loaded = true;
    // Failed and Closed both end the ad's life; other reports leave it held, so an ad on screen
    // still blocks a second load.
    if (report.kind != Kind::Failed && report.kind != Kind::Closed) return;
    if (engine::AdNetwork* network = sdk()) network->Destroy(Config::ADMOB_FULL);
    // Must be empty before RequestInterstitial: Holds would otherwise see a loaded ad and refuse
    // the new load.
    interstitial.reset();
    // Only a close loads the next ad at once. After a failure the next request does it, which
    // avoids a tight loop of failing loads when there is no connection.
    if (report.kind == Kind::Closed) RequestInterstitial();
}

bool AdsAdMob::ShowHeld(const std::optional<AdLoad>& load, const std::string& unit) const {
    engine::AdNetwork* network = sdk();
    // The network's own IsReady decides, not the `loaded` flag. The chain stops at the first
    // false, so Show is reached only for a held ad that is ready.
    return network && load && network->IsReady(unit) && network->Show(unit);
}

bool AdsAdMob::ShowInterstitial() {
    if (ShowHeld(interstitial, Config::ADMOB_FULL)) return true;
    // Giving false lets the manager's rotation try another network now, while this load serves a
    // later call. If an ad is already loading, the request changes nothing.
    RequestInterstitial();
    return false;
}

void AdsAdMob::RequestRewardVideo() {
    CreateAdRequest();
    StartLoad(rewardBasedVideo, AdFormat::RewardedVideo, Config::ADMOB_REWARD,
              [this](const auto& r) { OnRewardBasedVideo(r); });
}

void AdsAdMob::OnRewardBasedVideo(const engine::AdReport& report) {
    if (!rewardBasedVideo) return;
    switch (report.kind) {
        case Kind::Loaded:
            rewardBasedVideo->loaded = true;
            break;
        case Kind::Rewarded:
            // The reward and the close are separate reports; isComplete carries the first over to
            // the second. A video closed early never sets it, so the listener gets false.
            isComplete = true;
            break;
        case Kind::Closed: {
            // The flag is copied and cleared, and the slot emptied, before the listener runs. The
            // listener may ask for another video straight away, and must find neither the old
            // reward nor the old ad.
            const bool finished = isComplete;
            isComplete = false;
            rewardBasedVideo.reset();
            AdsManager::CallOnRewardBasedVideo(finished);
            RequestRewardVideo();
            break;
        }
        case Kind::Failed:
            // The empty slot lets the next request or show start a new load.
            rewardBasedVideo.reset();
            break;
        default:
            break;
    }
}

bool AdsAdMob::ShowRewardBasedVideo() {
    if (ShowHeld(rewardBasedVideo, Config::ADMOB_REWARD)) return true;
    RequestRewardVideo();
    return false;
}

}  // namespace tarrow
