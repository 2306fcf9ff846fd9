// The ad manager: network order, rotation, banner and the rewarded-video listener.
#include "ads/AdsManager.h"

#include "ads/FirebaseManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"

#include <utility>

namespace tarrow {
namespace {

// The entries are network numbers, the same ones the adapters pass to their base class: Audience
// Network first, then AdMob. The list must not be empty, as ShowRotating takes a remainder by its
// size.
const std::vector<int> kInterstitialOrder{1, 0};
const std::vector<int> kRewardOrder{2, 0};

}  // namespace

void AdsManager::UseNetworks(std::array<std::unique_ptr<engine::AdNetwork>, 4> sdks) {
    // Replaces, and so destroys, any earlier SDKs. Adapters look theirs up through Network on each
    // call and keep no pointer that could dangle.
    networks = std::move(sdks);
}

void AdsManager::UseAppEvents(std::unique_ptr<engine::AppEvents> service) {
    appEvents = std::move(service);
}

engine::AdNetwork* AdsManager::Network(int number) {
    // Null stands both for a number outside 0 to 3 and for a slot that was never filled; callers
    // treat the two alike.
    return number >= 0 && number < static_cast<int>(networks.size()) ? networks[number].get() : nullptr;
}

void AdsManager::SetOnRewardBasedVideo(engine::Component& owner, RewardListener listener) {
    OnRewardBasedVideo = std::move(listener);
    rewardListenerOwner = &owner;
}

void AdsManager::CallOnRewardBasedVideo(bool isFinish) {
    if (!rewardListenerOwner) OnRewardBasedVideo = nullptr;  // its component is gone
    const AdsManager* manager = Instance();
    // The manager is needed as well because typeReward lives in it, while the listener is static.
    if (OnRewardBasedVideo && manager) OnRewardBasedVideo(manager->typeReward, isFinish);
}

void AdsManager::Awake() {
    RegisterPersistent();
}

void AdsManager::Start() {
    // A later copy is on its way out; its loads would take the first one's ads from under it.
    if (Instance() != this) return;
    // A network may stand in both orders, as AdMob does in the built-in ones. Its second InitAds
    // does nothing, since the adapter remembers the first.
    InitInterstitialAds();
    InitRewardAds();
    // Marks the banner as unwanted before the load starts, so it stays hidden once loaded until
    // ShowBanner is called.
    HideBanner();
    RequestBannerAds();
    if (engine::AppEvents* events = appEvents.get()) {
        if (events->IsInitialized()) {
            events->ActivateApp();
        } else {
            // The service outlives the manager, so its callback looks the service up again.
            events->Init([] {
                if (appEvents) appEvents->ActivateApp();
            });
        }
    }
    GameHelper::authenLeaderboard(Config::LEADER_ID_LEVEL);
}

std::vector<int> AdsManager::InterstitialOrder() const {
    const FirebaseManager* remote = FirebaseManager::Instance();
    // The remote list is read anew at each call, so a changed list counts from the next show on.
    // ShowRotating copes with a length that differs from last time.
    return remote && !remote->arrStringFull.empty() ? remote->arrStringFull : kInterstitialOrder;
}

std::vector<int> AdsManager::RewardOrder() const {
    const FirebaseManager* remote = FirebaseManager::Instance();
    return remote && !remote->arrStringReward.empty() ? remote->arrStringReward : kRewardOrder;
}

void AdsManager::InitInterstitialAds() {
    for (int n : InterstitialOrder()) {
        InitAds(n);
        RequestInterstitial(n);
    }
}

void AdsManager::InitRewardAds() {
    for (int n : RewardOrder()) {
        InitAds(n);
        RequestRewardVideo(n);
    }
}

void AdsManager::InitAds(int type) {
    if (type == 0) theAdsAdmob.InitAds();
    if (type == 2) theAdsVideoNet.InitAds();
    if (type == 3) theVungle.InitAds();
}

// Number 2 has no branch because the video network loads its placements itself.
void AdsManager::RequestInterstitial(int type) {
    if (type == 0) theAdsAdmob.RequestInterstitial();
    if (type == 1) theAdsFacebook.RequestInterstitial();
    if (type == 3) theVungle.RequestInterstitial();
}

// Numbers 1 and 2 do nothing: Audience Network has no rewarded video here, and the video network
// loads by itself.
void AdsManager::RequestRewardVideo(int type) {
    if (type == 0) theAdsAdmob.RequestRewardVideo();
    if (type == 3) theVungle.RequestRewardVideo();
}

bool AdsManager::ShowInterstitial(int type) {
    switch (type) {
        case 0: return theAdsAdmob.ShowInterstitial();
        case 1: return theAdsFacebook.ShowInterstitial();
        case 2: return theAdsVideoNet.ShowInterstitial();
        case 3: return theVungle.ShowInterstitial();
        default: return false;
    }
}

bool AdsManager::ShowRewardBasedVideo(int type) {
    switch (type) {
        case 0: return theAdsAdmob.ShowRewardBasedVideo();
        case 2: return theAdsVideoNet.ShowRewardVideo();
        case 3: return theVungle.ShowRewardVideo();
        default: return false;
    }
}

// With order {1, 0} and counter 1, network 0 is tried first, then 1, then 0 again as the last
// resort. The counter wraps to 0 and network 1 is preloaded for the next call.
void AdsManager::ShowRotating(const std::vector<int>& order, int& counter, bool (AdsManager::*show)(int),
                              void (AdsManager::*preload)(int)) {
    const int n = static_cast<int>(order.size());  // never 0: an empty remote list gives the built-in one
    bool shown = false;
    // The remainder also keeps the index valid when the remote order has become shorter: counter 2
    // with two entries starts at index 0.
    for (int i = 0; i < n && !shown; ++i) shown = (this->*show)(order[(counter + i) % n]);
    if (!shown) shown = (this->*show)(0);
    // A failed attempt must not clear the flag while an earlier ad is still up; only
    // OnFullScreenClosed does that.
    fullScreenShown_ = fullScreenShown_ || shown;
    // Wrapping before the preload keeps order[counter] in range.
    counter = counter + 1 >= n ? 0 : counter + 1;
    (this->*preload)(order[counter]);
}

void AdsManager::ShowInterstitialAds() {
    ShowRotating(InterstitialOrder(), countInitialization, &AdsManager::ShowInterstitial,
                 &AdsManager::RequestInterstitial);
}

void AdsManager::ShowRewardedVideo(AdsType type) {
    // Stored before the show, because the listener is handed whatever value stands here when the
    // video ends.
    typeReward = type;
    ShowRotating(RewardOrder(), countRewardBasedVideo, &AdsManager::ShowRewardBasedVideo,
                 &AdsManager::RequestRewardVideo);
}

void AdsManager::OnFullScreenClosed() {
    if (AdsManager* manager = Instance()) manager->fullScreenShown_ = false;
}

void AdsManager::RequestBannerAds() {
    theAdsFacebook.RequestBanner(Config::STRBANNER);
}

void AdsManager::ShowBanner() {
    // Set first, so a banner that is still loading appears when its Loaded report comes in.
    isShowBanner = true;
    // AdMob is asked only when Audience Network holds no banner, so this call never shows both. A
    // banner still loading counts as held, and no second request goes out.
    if (!theAdsFacebook.ShowBanner() && !theAdsAdmob.ShowBanner()) RequestBannerAds();
}

void AdsManager::HideBanner() {
    // Cleared first, so a banner that finishes loading later is hidden by its adapter's OnBanner.
    isShowBanner = false;
    theAdsFacebook.HideBanner();
    theAdsAdmob.HideBanner();
}

}  // namespace tarrow
