// The Audience Network adapter: a banner that hands over to AdMob when it fails, and interstitials.
#pragma once

#include "ads/AdAdapter.h"

#include <optional>
#include <string>

namespace tarrow {

class AdsFacebook : public AdAdapter {
public:
    AdsFacebook();

    // The banner view and the interstitial, absent when none is loaded or loading.
    std::optional<AdLoad> adView, interstitialAd;
    engine::AdPosition currentAdViewPosition = engine::AdPosition::Bottom;
    bool isLoadedFull = false;  // an interstitial is loaded and not yet shown

    // "TOP" or "BOTTOM" places the banner; loads one unless one is there. A failed banner asks AdMob for
    // one at the same place.
    void RequestBanner(const std::string& strBanner);
    // Shows the banner at its place if there is one (true).
    bool ShowBanner();
    // Takes the banner off the screen, still loaded.
    void HideBanner();
    // Loads an interstitial unless one is there.
    void RequestInterstitial();
    // Shows the loaded interstitial (true); otherwise asks for one and gives false.
    bool ShowInterstitial();

private:
    // In test mode, marks this device as a test device, logging its id under `label`.
    void TestDevice(const char* label) const;
    void OnBanner(const engine::AdReport& report, const std::string& strBanner);
    void OnInterstitial(const engine::AdReport& report);
};

}  // namespace tarrow
