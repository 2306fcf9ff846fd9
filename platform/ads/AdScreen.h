// What the simulated ad networks put on a desktop screen: banners at the top or bottom edge, and one
// full-screen interstitial or video at a time, with its countdown and close button, taking every touch.
#pragma once

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Text;

// The full-screen ad on the screen now.
struct ShownAd {
    int network = 0;  // the number its network was given
    AdFormat format = AdFormat::Interstitial;
};

// A banner on the screen now.
struct ShownBanner {
    int network = 0;
    AdPosition position = AdPosition::Top;
};

// A persistent object over every scene, made when a simulated network first needs the screen; it also
// runs the networks' clocks, so their loads answer between frames.
class AdScreen : public Component {
public:
    // How a full-screen ad ends for its network: closed, and whether a video was watched to its end.
    using Ending = std::function<void(bool completed)>;
    // A video reached its end (it pays the reward before it is closed).
    using Reward = std::function<void()>;

    // Seconds before an interstitial's close button comes up, and a video's length.
    static constexpr float kInterstitialWait = 3;
    static constexpr float kVideoLength = 8;

    // The screen of the running world, made on first use.
    static AdScreen& Get();
    // The screen if it exists, else null.
    static AdScreen* Find();

    // Puts a full-screen ad up; false when one is up already. `title` names the network and the ad.
    bool Present(int network, AdFormat format, const std::string& title, Reward reward, Ending ending);
    // The close button: the ad goes, a video before its end pays nothing.
    void Close();
    // Plays the shown video to its end (an interstitial has nothing to wait for), then closes it.
    void Finish();
    std::optional<ShownAd> fullScreen() const;

    // Shows or moves the banner `key` (one per network and unit) at an edge, `widthShare` of the screen
    // wide; hides it.
    void ShowBanner(const std::string& key, int network, const std::string& title, AdPosition position,
                    float widthShare);
    void HideBanner(const std::string& key);
    std::vector<ShownBanner> banners() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Banner {
        std::string key;
        int network = 0;
        AdPosition position = AdPosition::Top;
        Ref<GameObject> view;
    };
    struct FullScreen {
        ShownAd ad;
        Reward reward;
        Ending ending;
        Ref<GameObject> view;
        Ref<GameObject> closeButton;
        Ref<Text> countdown;
        float left = 0;  // seconds of the countdown still to run
        bool paid = false;
    };

    void Tick(float seconds);
    void End(bool completed);
    void BuildFullScreen(const std::string& title);

    std::vector<Banner> banners_;
    std::optional<FullScreen> shown_;
};

}  // namespace engine
