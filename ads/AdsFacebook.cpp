// Audience Network's calls and the handling of its reports.
#include "ads/AdsFacebook.h"

#include "ads/AdsAdMob.h"
#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "platform/log/Log.h"

namespace tarrow {

using engine::AdFormat;
using Kind = engine::AdReport::Kind;

AdsFacebook::AdsFacebook() : AdAdapter(1) {}

void AdsFacebook::TestDevice(const char* label) const {
    // Called before each load, so the device is registered by the time the network is asked for an
    // ad. The label only tells the log lines of the two callers apart.
    if (!Config::MODE_TEST) return;
    const std::string id = GameHelper::GetDeviceTestFb();
    if (id.empty()) return;
    engine::Log::Warning(label + id);  // test mode asks for these lines
    if (engine::AdNetwork* network = sdk()) network->AddTestDevice(id);
}

void AdsFacebook::RequestBanner(const std::string& strBanner) {
    TestDevice("=====IdTest FacebookBanner: ");
    if (strBanner == "TOP") currentAdViewPosition = engine::AdPosition::Top;
    if (strBanner == "BOTTOM") currentAdViewPosition = engine::AdPosition::Bottom;
    // The handler keeps its own copy of the word, because the load can fail long after this call
    // has returned, and OnBanner then passes it on to AdMob.
    if (StartLoad(adView, AdFormat::Banner, Config::FB_BANNER,
                  [this, strBanner](const auto& r) { OnBanner(r, strBanner); }))
        sdk()->SetBannerPosition(Config::FB_BANNER, currentAdViewPosition);
}

void AdsFacebook::OnBanner(const engine::AdReport& report, const std::string& strBanner) {
    engine::AdNetwork* network = sdk();
    // Reports for a banner already given up are ignored, so one failure asks AdMob only once.
    if (!adView || !network) return;
    if (report.kind == Kind::Loaded) {
        adView->loaded = true;
        if (BannerWanted())
            ShowBanner();
        else
            HideBanner();
    } else if (report.kind == Kind::Failed) {
        if (Config::MODE_TEST) engine::Log::Warning("=====FBBanner Loi: " + report.error);
        // AdMob's banner is loaded by its own adapter and follows the same BannerWanted check when
        // it is ready.
        if (AdsManager* manager = AdsManager::Instance()) manager->theAdsAdmob.RequestBanner(strBanner);
        network->Destroy(Config::FB_BANNER);
        // From here ShowBanner gives false, which makes the manager's ShowBanner turn to AdMob's
        // banner.
        adView.reset();
    }
}

bool AdsFacebook::ShowBanner() {
    engine::AdNetwork* network = sdk();
    if (!network || !adView) return false;
    // The place is sent again at each show, so a RequestBanner that changed it while a banner was
    // already held takes effect here.
    network->SetBannerPosition(Config::FB_BANNER, currentAdViewPosition);
    network->Show(Config::FB_BANNER);
    return true;
}

void AdsFacebook::HideBanner() {
    if (engine::AdNetwork* network = sdk(); network && adView) network->Hide(Config::FB_BANNER);
}

void AdsFacebook::RequestInterstitial() {
    TestDevice("=====IdTest Facebook Full: ");
    StartLoad(interstitialAd, AdFormat::Interstitial, Config::FB_FULL, [this](const auto& r) { OnInterstitial(r); });
}

void AdsFacebook::OnInterstitial(const engine::AdReport& report) {
    if (!interstitialAd) return;
    if (report.kind == Kind::Loaded) {
        interstitialAd->loaded = true;
        // Kept apart from the `loaded` flag: this one drops as soon as the ad is shown, while
        // interstitialAd stays held until the close and so blocks a second load during the show.
        isLoadedFull = true;
    }
    if (report.kind != Kind::Failed && report.kind != Kind::Closed) return;
    if (report.kind == Kind::Failed && Config::MODE_TEST) engine::Log::Warning("=====FBFull Loi: " + report.error);
    if (engine::AdNetwork* network = sdk()) network->Destroy(Config::FB_FULL);
    // Emptied before the request below, since StartLoad refuses while the old ad is held. A failed
    // load is not repeated here but waits for the next request or show.
    interstitialAd.reset();
    isLoadedFull = false;
    if (report.kind == Kind::Closed) RequestInterstitial();
}

bool AdsFacebook::ShowInterstitial() {
    engine::AdNetwork* network = sdk();
    // While an ad is on screen isLoadedFull is already false, so this branch is taken too; the
    // request then does nothing because the slot is still held.
    if (!isLoadedFull || !network) {
        RequestInterstitial();
        return false;
    }
    // Leaving isLoadedFull true keeps the loaded ad for the next attempt.
    if (!network->Show(Config::FB_FULL)) return false;  // another full-screen ad is up
    isLoadedFull = false;
    return true;
}

}  // namespace tarrow
