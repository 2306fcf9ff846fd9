// The simulated ads' pictures, drawn by one canvas above every other, and the touches they take.
#include "platform/ads/AdScreen.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Above every canvas of the game.
constexpr int kSortingOrder = 30000;
// A phone's 50 dp banner on the 1080-wide reference screen.
constexpr float kBannerHeight = 132;

// Written by Awake alone. OnDestroy does not clear it, so Find relies on the Ref itself to stop
// naming a destroyed screen.
Ref<AdScreen> screen;

// The size is added to the span between the anchors: anchors 0 to 1 with size 0 fill the parent,
// while equal anchors make it the plain width and height.
RectTransform* AddRect(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size) {
    auto* rect = RectTransform::Of(*NewGameObject<RectTransform>(name, &parent));
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* AddImage(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                Vector2 position, Vector2 size, Color color) {
    Image* image = AddRect(name, parent, anchorMin, anchorMax, position, size)->gameObject().AddComponent<Image>();
    image->color = color;
    return image;
}

Text* AddText(const std::string& name, Transform& parent, Vector2 position, Vector2 size, float fontSize,
              const std::string& text, Color color = Color::White()) {
    Text* label = AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// Rounds up, so 2.1 seconds reads "3" and the label does not show 0 while time is left.
std::string Seconds(float left) {
    return std::to_string(static_cast<int>(std::ceil(left)));
}

}  // namespace

// The root is kept across scene loads, so banners and a running countdown carry over. Callers
// should come through here and not add the component themselves, or a second screen would replace
// the first in Find.
AdScreen& AdScreen::Get() {
    if (AdScreen* found = Find()) return *found;
    GameObject* root = NewGameObject<RectTransform>("AdScreen");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    DontDestroyOnLoad(*root);
    return *root->AddComponent<AdScreen>();
}

AdScreen* AdScreen::Find() {
    return screen.get();
}

void AdScreen::Awake() {
    screen = this;
}

// End does not run when the object is destroyed under an ad, so the captured input is released
// here; the game would otherwise get no touches.
void AdScreen::OnDestroy() {
    if (shown_) Input::Capture(false);
}

void AdScreen::Update() {
    // Runs before the test for a shown ad, because loads must be answered while nothing is on
    // screen.
    SimulatedAdNetwork::AdvanceAll();
    if (!shown_) return;
    Tick(Time::unscaledDeltaTime());
    // Tick may have run the reward callback, and with it code that ends the ad, so shown_ is
    // tested again before it is used.
    if (!shown_ || !shown_->closeButton->activeSelf()) return;
    // A touch lifted on the close button closes the ad; every other touch lands on the ad and goes no
    // further.
    const std::optional<Vector2> lifted = Input::CapturedRelease();
    if (lifted && RectTransform::Of(*shown_->closeButton)->ContainsScreenPoint(*lifted)) Close();
}

void AdScreen::Tick(float seconds) {
    // Once the countdown has reached 0 nothing below runs again, which is what keeps the reward to
    // one call per video.
    if (shown_->left <= 0) return;
    shown_->left = std::max(0.f, shown_->left - seconds);
    const bool video = shown_->ad.format == AdFormat::RewardedVideo;
    if (shown_->left > 0) {
        shown_->countdown->text = (video ? "Reward in " : "Close in ") + Seconds(shown_->left);
        return;
    }
    shown_->closeButton->SetActive(true);
    if (!video) {
        shown_->countdown->text = {};
        return;
    }
    shown_->countdown->text = "Reward earned";
    // Set ahead of the callback, so code it calls already finds the video paid for.
    shown_->paid = true;
    if (shown_->reward) shown_->reward();
}

// A refusal leaves the ad on screen untouched and neither callback of the new one is kept. The
// order matters: BuildFullScreen reads the format from shown_, and Tick needs the label and button
// it makes.
bool AdScreen::Present(int network, AdFormat format, const std::string& title, Reward reward, Ending ending) {
    if (shown_) return false;
    const bool video = format == AdFormat::RewardedVideo;
    shown_ = FullScreen{};
    shown_->ad = {network, format};
    shown_->reward = std::move(reward);
    shown_->ending = std::move(ending);
    shown_->left = video ? kVideoLength : kInterstitialWait;
    BuildFullScreen(title);
    shown_->closeButton->SetActive(video);  // a video may be left early, for no reward
    // Takes no time off but writes the first label, "Reward in 8" or "Close in 3".
    Tick(0);
    Input::Capture(true);
    return true;
}

// Everything hangs under the backdrop, so End removes the whole ad by destroying that one object.
void AdScreen::BuildFullScreen(const std::string& title) {
    const bool video = shown_->ad.format == AdFormat::RewardedVideo;
    Image* backdrop = AddImage("AdFullScreen", transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, Color::Hex(0x101018));
    Transform& view = backdrop->transform();
    const Color tone = video ? Color::Hex(0x7E57C2) : Color::Hex(0x26A69A);
    Transform& card = AddImage("AdPicture", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 1100}, tone)->transform();
    AddImage("AdSun", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {360, 360}, Color::Hex(0xFFD54F));
    AddImage("AdHill", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -330}, {900, 440}, tone * Color(0.6f, 0.6f, 0.6f, 1));
    AddText("AdTitle", card, {0, -120}, {860, 120}, 64, title);
    AddText("AdKind", card, {0, -250}, {860, 80}, 44, video ? "Rewarded video" : "Interstitial",
            Color::Hex(0xECEFF1));
    shown_->countdown = AddText("AdCountdown", view, {0, -720}, {900, 100}, 56, {});
    Image* close = AddImage("AdClose", view, {1, 1}, {1, 1}, {-100, -100}, {130, 130}, Color::Hex(0xECEFF1));
    AddText("AdCloseMark", close->transform(), {0, 0}, {130, 130}, 72, "X", Color::Hex(0x101018));
    shown_->view = &backdrop->gameObject();
    shown_->closeButton = &close->gameObject();
}

void AdScreen::Close() {
    if (shown_) End(shown_->paid);
}

// Ticking by exactly the time left brings the countdown to 0 and pays the reward the usual way. If
// it had already run out, Tick returns at once and nothing is paid twice. An interstitial counts
// as completed.
void AdScreen::Finish() {
    if (!shown_) return;
    Tick(shown_->left);
    End(shown_->paid || shown_->ad.format != AdFormat::RewardedVideo);
}

// The ad is moved out, shown_ emptied and the input released before the callback runs. The
// callback may then present another ad: Present finds the place free, and the new ad's capture is
// not undone afterwards.
void AdScreen::End(bool completed) {
    FullScreen ended = std::move(*shown_);
    shown_.reset();
    if (ended.view) Destroy(ended.view.get());
    Input::Capture(false);
    if (ended.ending) ended.ending(completed);
}

std::optional<ShownAd> AdScreen::fullScreen() const {
    return shown_ ? std::optional(shown_->ad) : std::nullopt;
}

void AdScreen::ShowBanner(const std::string& key, int network, const std::string& title, AdPosition position,
                          float widthShare) {
    // Any earlier banner of this key goes first, so a repeated call moves it instead of stacking a
    // second.
    HideBanner(key);
    // A share of 0.5 spans the anchors 0.25 to 0.75. The pivot lies on the same edge as the
    // anchors, so a zero offset sets the banner flush and it reaches inward.
    const float edge = position == AdPosition::Top ? 1.f : 0.f;
    RectTransform* rect = AddRect("AdBanner", transform(), {0.5f - widthShare / 2, edge},
                                  {0.5f + widthShare / 2, edge}, {0, 0}, {0, kBannerHeight});
    rect->SetPivot({0.5f, edge});
    rect->SetAnchoredPosition({0, 0});
    rect->gameObject().AddComponent<Image>()->color = Color::Hex(0xFAFAFA);
    AddImage("AdBannerIcon", *rect, {0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 100}, Color::Hex(0xFF7043));
    AddText("AdBannerText", *rect, {40, 0}, {700, 100}, 40, title, Color::Hex(0x263238));
    banners_.push_back({key, network, position, &rect->gameObject()});
}

// An unknown key is ignored, so networks can call this for units that are not banners or were not
// shown.
void AdScreen::HideBanner(const std::string& key) {
    auto found = std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.key == key; });
    if (found == banners_.end()) return;
    if (found->view) Destroy(found->view.get());
    banners_.erase(found);
}

std::vector<ShownBanner> AdScreen::banners() const {
    std::vector<ShownBanner> shown;
    for (const Banner& banner : banners_) shown.push_back({banner.network, banner.position});
    return shown;
}

}  // namespace engine
