// The single entry point for advertising: the four network adapters, the rotating order in which they
// are tried, the banner and the listener told when a rewarded video ends.
#pragma once

#include "ads/AdsAdMob.h"
#include "ads/AdsFacebook.h"
#include "ads/AdsVideoNet.h"
#include "ads/AdsVungle.h"
#include "core/Singleton.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AppEvents.h"
#include "platform/scene/Object.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tarrow {

// What a rewarded video pays for, handed back to the listener.
enum class AdsType { ADD_BUBBLE = 0, COIN_MAP = 1 };

class AdsManager : public Singleton<AdsManager> {
public:
    // Told (type, isFinish) when a rewarded video ends.
    using RewardListener = std::function<void(AdsType, bool)>;

    // Rotation counters for interstitials and rewarded videos; the manager lives as long as the process.
    int countInitialization = 0;
    int countRewardBasedVideo = 0;

    // The network adapters, by network number 0 to 3.
    AdsAdMob theAdsAdmob;
    AdsFacebook theAdsFacebook;
    AdsVideoNet theAdsVideoNet;
    AdsVungle theVungle;

    bool isShowBanner = false;               // the banner is wanted on screen
    AdsType typeReward = AdsType::COIN_MAP;  // the purpose of the rewarded video last requested

    // The SDKs the adapters call, by network number, and the app-events service; unset ones are absent
    // (the device has no such SDK) and their adapters do nothing.
    static void UseNetworks(std::array<std::unique_ptr<engine::AdNetwork>, 4> networks);
    static void UseAppEvents(std::unique_ptr<engine::AppEvents> appEvents);
    static engine::AdNetwork* Network(int number);

    // The rewarded-video listener, belonging to `owner`: it is dropped once `owner` is destroyed, so a
    // video that ends later never calls into a component that is gone. Replaces any earlier listener.
    static void SetOnRewardBasedVideo(engine::Component& owner, RewardListener listener);
    // Tells the listener, if there still is one, that the video of typeReward ended.
    static void CallOnRewardBasedVideo(bool isFinish);

    // The interstitial order (the remote one when there is one and it is not empty, else {1, 0}) and
    // the rewarded-video order (else {2, 0}).
    std::vector<int> InterstitialOrder() const;
    std::vector<int> RewardOrder() const;

    // Initialises and preloads every network of the interstitial order, in order.
    void InitInterstitialAds();
    // Initialises and preloads every network of the rewarded-video order, in order.
    void InitRewardAds();
    // Network `type`'s initialisation, interstitial load and rewarded-video load; other numbers do nothing.
    void InitAds(int type);
    void RequestInterstitial(int type);
    void RequestRewardVideo(int type);
    // Network `type` shows its interstitial or rewarded video; true when it did.
    bool ShowInterstitial(int type);
    bool ShowRewardBasedVideo(int type);
    // One interstitial, from the first network of the rotating order that has one ready (AdMob as the
    // last resort); the order moves on one place whether one showed or not.
    void ShowInterstitialAds();
    // The same for a rewarded video, paying for `type`.
    void ShowRewardedVideo(AdsType type);
    // A full-screen ad this manager showed is still up: what comes next waits for it to close.
    bool IsFullScreenShown() const { return fullScreenShown_; }
    // A network reported its full-screen ad closed.
    static void OnFullScreenClosed();

    // The banner: asked of Audience Network at Config::STRBANNER (it falls back to AdMob).
    void RequestBannerAds();
    // Wanted on screen: whichever banner exists shows, or a new one is asked for.
    void ShowBanner();
    // Not wanted: both banners leave the screen.
    void HideBanner();

protected:
    void Awake() override;
    void Start() override;

private:
    // Shows from `order`, starting at `counter`, and moves the counter on.
    void ShowRotating(const std::vector<int>& order, int& counter, bool (AdsManager::*show)(int),
                      void (AdsManager::*preload)(int));

    bool fullScreenShown_ = false;

    static inline std::array<std::unique_ptr<engine::AdNetwork>, 4> networks;
    static inline std::unique_ptr<engine::AppEvents> appEvents;
    static inline RewardListener OnRewardBasedVideo;
    static inline engine::Ref<engine::Component> rewardListenerOwner;
};

}  // namespace tarrow
