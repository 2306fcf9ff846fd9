// The ad network SDK as the game's adapters call it: initialise, load an ad from a unit id, ask whether it
// is ready, show it, place and hide a banner, and hear back through reports.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom };

// One thing the network tells its caller. It may arrive on any thread, so a caller hands it to the main
// thread before acting on it.
struct AdReport {
    enum class Kind {
        Initialised,  // the SDK is ready to load
        Loaded,       // the ad of `unit` can be shown
        Failed,       // its load failed; `error` says why
        Opened,       // it is on screen
        Rewarded,     // a rewarded video was watched far enough to pay
        Closed,       // it left the screen; `completed`: a video was watched to its end
    };
    Kind kind = Kind::Loaded;
    std::string unit;
    std::string error;
    bool completed = false;
};

using AdListener = std::function<void(const AdReport&)>;

// Ads are named by their unit (placement) id; loading a unit again replaces its earlier ad, unless that
// one is loaded and waiting to be shown: it stays, and is reported loaded again. Reports of a
// load go to the listener given with it; the network's own reports (Initialised, and the ads it loads by
// itself) go to the listener given to Initialize.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Whether this device can run the SDK at all.
    virtual bool IsSupported() const = 0;
    // Starts the SDK with the application id; reports Initialised once, when it is ready. A network that
    // needs it refuses loads until then.
    virtual void Initialize(const std::string& appId, AdListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    // Marks this device as a test device: its ads are test ads.
    virtual void AddTestDevice(const std::string& id) = 0;
    // Starts loading an ad of `format` from `unit`; reports Loaded or Failed later.
    virtual void Load(AdFormat format, const std::string& unit, AdListener listener) = 0;
    // The unit's ad has loaded and has not been shown yet (a banner: has loaded).
    virtual bool IsReady(const std::string& unit) const = 0;
    // Shows the unit's ready ad: an interstitial or video over the whole screen (only one at a time), a
    // banner at its position. False, and nothing shown, when it is not ready.
    virtual bool Show(const std::string& unit) = 0;
    // Where the unit's banner stands when shown.
    virtual void SetBannerPosition(const std::string& unit, AdPosition position) = 0;
    // Takes the unit's banner off the screen; it stays loaded.
    virtual void Hide(const std::string& unit) = 0;
    // Forgets the unit's ad: off the screen, its load abandoned, no more reports.
    virtual void Destroy(const std::string& unit) = 0;
};

}  // namespace engine
