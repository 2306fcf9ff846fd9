// A desktop ad network that works like a phone's SDK: loads answer after a delay, filled or not, and
// ads show on the AdScreen.
#pragma once

#include "platform/ads/AdNetwork.h"

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct SimulatedAdSettings {
    int number = 0;          // the game's number for the network, reported with what it shows
    std::string name;        // written on its ads
    int fill = 100;          // percent of loads that get an ad; the others fail with "No fill"
    int latencyMs = 1000;    // how long the initialisation and each load take to answer
    bool needsInit = true;   // loads fail until Initialize has been called
    float bannerShare = 1;   // the banner's share of the screen's width
    // Placements the SDK loads by itself once initialised and again after each is shown; they report to
    // the listener given to Initialize.
    std::vector<std::pair<std::string, AdFormat>> ownPlacements{};
};

class SimulatedAdNetwork : public AdNetwork {
public:
    explicit SimulatedAdNetwork(SimulatedAdSettings settings);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    bool IsSupported() const override { return true; }
    // Without an application id the SDK never becomes ready, as on a phone; the reason is logged.
    void Initialize(const std::string& appId, AdListener listener) override;
    bool IsInitialized() const override { return initialised_; }
    void AddTestDevice(const std::string& id) override;
    // A load without a unit id fails, as on a phone; so does one of a network that needs initialising
    // before Initialize was called. One asked for while it starts is answered after it is ready.
    void Load(AdFormat format, const std::string& unit, AdListener listener) override;
    bool IsReady(const std::string& unit) const override;
    bool Show(const std::string& unit) override;
    void SetBannerPosition(const std::string& unit, AdPosition position) override;
    void Hide(const std::string& unit) override;
    void Destroy(const std::string& unit) override;

    const SimulatedAdSettings& settings() const { return settings_; }
    // Loads still waiting for their answer.
    int pendingLoads() const;

    // Answers every load (and initialisation) that is due; the AdScreen calls it every frame.
    static void AdvanceAll();
    // Fails every pending load of every network now ("Network error"); returns how many there were.
    static int FailAllPending();

private:
    enum class State { Loading, Ready, Showing };
    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        AdListener listener;
        State state = State::Loading;
        double due = 0;  // real seconds at which a load answers
        AdPosition position = AdPosition::Bottom;
        bool visible = false;  // a banner on the screen
    };

    void Advance(double now);
    void Answer(const std::string& unit, Ad& ad);
    void Fail(const std::string& unit, const std::string& error);
    void Report(const AdListener& listener, AdReport report) const;
    void Shown(const std::string& unit, bool completed);
    void PlaceBanner(const std::string& unit, const Ad& ad);
    std::string Title(AdFormat format) const;
    std::string Key(const std::string& unit) const;
    double Due() const;

    SimulatedAdSettings settings_;
    AdListener sdkListener_;
    bool initialising_ = false, initialised_ = false;
    double initDue_ = 0;
    bool testDevice_ = false;
    std::map<std::string, Ad> ads_;
    std::minstd_rand fillDraws_{12345};  // its own draws, so ads never shift the game's random numbers
};

}  // namespace engine
