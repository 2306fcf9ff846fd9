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
    isInit = true;
    // The iOS option that pauses the app under a full-screen ad has nothing to act on here.
    if (engine::AdNetwork* network = sdk()) network->Initialize(Config::ADMOB_ID_APP, {});
}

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
    engine::AdNetwork* network = sdk();
    if (!network || Holds(bannerView, Config::ADMOB_BANNER)) return;
    bannerView = AdLoad::Start();
    CreateAdRequest();
    network->Load(AdFormat::Banner, Config::ADMOB_BANNER, OnMainThread([this](const auto& r) { OnBanner(r); }));
    network->SetBannerPosition(Config::ADMOB_BANNER, currentPositionBanner);
}

void AdsAdMob::OnBanner(const engine::AdReport& report) {
    engine::AdNetwork* network = sdk();
    if (!bannerView || !network) return;
    if (report.kind == Kind::Loaded) {
        bannerView->loaded = true;
        const AdsManager* manager = AdsManager::Instance();
        if (manager && manager->isShowBanner)
            network->Show(Config::ADMOB_BANNER);
        else
            network->Hide(Config::ADMOB_BANNER);
    } else if (report.kind == Kind::Failed) {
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
    if (engine::AdNetwork* network = sdk(); network && bannerView) network->Destroy(Config::ADMOB_BANNER);
    bannerView.reset();
}

void AdsAdMob::RequestInterstitial() {
    engine::AdNetwork* network = sdk();
    if (!network || Holds(interstitial, Config::ADMOB_FULL)) return;
    interstitial = AdLoad::Start();
    CreateAdRequest();
    network->Load(AdFormat::Interstitial, Config::ADMOB_FULL,
                  OnMainThread([this](const auto& r) { OnInterstitial(r); }));
}

void AdsAdMob::OnInterstitial(const engine::AdReport& report) {
    if (!interstitial) return;
    if (report.kind == Kind::Loaded) interstitial->loaded = true;
    if (report.kind != Kind::Failed && report.kind != Kind::Closed) return;
    if (engine::AdNetwork* network = sdk()) network->Destroy(Config::ADMOB_FULL);
    interstitial.reset();
    if (report.kind == Kind::Closed) RequestInterstitial();
}

bool AdsAdMob::ShowInterstitial() {
    engine::AdNetwork* network = sdk();
    if (network && interstitial && network->IsReady(Config::ADMOB_FULL) && network->Show(Config::ADMOB_FULL))
        return true;
    RequestInterstitial();
    return false;
}

void AdsAdMob::RequestRewardVideo() {
    engine::AdNetwork* network = sdk();
    if (!network || Holds(rewardBasedVideo, Config::ADMOB_REWARD)) return;
    rewardBasedVideo = AdLoad::Start();
    CreateAdRequest();
    network->Load(AdFormat::RewardedVideo, Config::ADMOB_REWARD,
                  OnMainThread([this](const auto& r) { OnRewardBasedVideo(r); }));
}

void AdsAdMob::OnRewardBasedVideo(const engine::AdReport& report) {
    if (!rewardBasedVideo) return;
    switch (report.kind) {
        case Kind::Loaded:
            rewardBasedVideo->loaded = true;
            break;
        case Kind::Rewarded:
            isComplete = true;
            break;
        case Kind::Closed: {
            const bool finished = isComplete;
            isComplete = false;
            rewardBasedVideo.reset();
            AdsManager::CallOnRewardBasedVideo(finished);
            RequestRewardVideo();
            break;
        }
        case Kind::Failed:
            rewardBasedVideo.reset();
            break;
        default:
            break;
    }
}

bool AdsAdMob::ShowRewardBasedVideo() {
    engine::AdNetwork* network = sdk();
    if (network && rewardBasedVideo && network->IsReady(Config::ADMOB_REWARD) &&
        network->Show(Config::ADMOB_REWARD))
        return true;
    RequestRewardVideo();
    return false;
}

}  // namespace tarrow
