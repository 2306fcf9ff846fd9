// The simulated SDK's loads, fill draws and shows; its clock runs from the AdScreen's frames.
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/ads/AdScreen.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

// The networks alive now: the AdScreen's callbacks reach only these.
std::vector<SimulatedAdNetwork*> live;

// Compares addresses only and does not look into the object, so it can be asked about a network
// that has been destroyed.
bool IsLive(const SimulatedAdNetwork* network) {
    return std::find(live.begin(), live.end(), network) != live.end();
}

AdReport Make(AdReport::Kind kind, const std::string& unit = {}, const std::string& error = {}) {
    AdReport report;
    report.kind = kind;
    report.unit = unit;
    report.error = error;
    return report;
}

bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings) : settings_(std::move(settings)) {
    live.push_back(this);
}

// Leaving the list comes first. A full-screen ad of this network stays up, and its callbacks then
// find the network gone and report nothing.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    std::erase(live, this);
    if (AdScreen* screen = AdScreen::Find())
        for (const auto& [unit, ad] : ads_) screen->HideBanner(Key(unit));
}

// Real time, so loads go on while game time is paused. A latency of 250 ms asked at 10.0 s is due
// at 10.25 s.
double SimulatedAdNetwork::Due() const {
    return Time::realtimeAsDouble() + settings_.latencyMs / 1000.0;
}

// A second call is ignored and its listener dropped. Without an application id nothing starts, so
// a network that needs initialising goes on refusing loads.
void SimulatedAdNetwork::Initialize(const std::string& appId, AdListener listener) {
    if (initialising_ || initialised_) return;
    if (appId.empty()) {
        Log::Info(settings_.name + ": no application id is set, so the network stays off");
        return;
    }
    AdScreen::Get();  // its frames run this network's clock
    sdkListener_ = std::move(listener);
    initialising_ = true;
    initDue_ = Due();
}

void SimulatedAdNetwork::AddTestDevice(const std::string&) {
    testDevice_ = true;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unit, AdListener listener) {
    // An ad already cached for the unit stays, and says so again, as the SDKs do.
    if (auto found = ads_.find(unit); found != ads_.end() && found->second.state == State::Ready &&
                                      found->second.format == format) {
        found->second.listener = std::move(listener);
        Report(found->second.listener, Make(AdReport::Kind::Loaded, unit));
        return;
    }
    // Whatever else the unit held is dropped without a report: a load still running starts over
    // and its former listener hears nothing more.
    Destroy(unit);
    // A refusal is reported inside this call, before Load returns. An SDK that is still starting
    // is no reason to refuse; the load is queued behind it.
    if (unit.empty() || (settings_.needsInit && !initialised_ && !initialising_)) {
        Report(listener, Make(AdReport::Kind::Failed, unit,
                              unit.empty() ? "Invalid request: no ad unit id" : "The SDK is not initialised"));
        return;
    }
    // A network that needs no initialising can load first, and without the screen no frame would
    // run its clock.
    AdScreen::Get();
    // A load asked for while the SDK starts waits for it, then takes its own time.
    const double due = initialising_ ? initDue_ + settings_.latencyMs / 1000.0 : Due();
    // With 500 ms latency and a start at 10.0 s, the SDK is due at 10.5 and a load asked for
    // meanwhile at 11.0.
    ads_[unit] = Ad{format, std::move(listener), State::Loading, due};
}

bool SimulatedAdNetwork::IsReady(const std::string& unit) const {
    auto found = ads_.find(unit);
    return found != ads_.end() && found->second.state == State::Ready;
}

bool SimulatedAdNetwork::Show(const std::string& unit) {
    auto found = ads_.find(unit);
    if (found == ads_.end() || found->second.state == State::Loading) return false;
    Ad& ad = found->second;
    // A banner stays Ready while visible, so it can be hidden and shown again without another
    // load. A full-screen ad is used up by one showing.
    if (!IsFullScreen(ad.format)) {
        ad.visible = true;
        PlaceBanner(unit, ad);
        return true;
    }
    if (ad.state == State::Showing) return false;
    // The callbacks can outlive both the network and the caller's string. They therefore hold
    // their own copy of unit and ask IsLive before touching a member.
    const bool presented = AdScreen::Get().Present(
        settings_.number, ad.format, Title(ad.format),
        [this, unit] {
            if (!IsLive(this)) return;
            if (auto it = ads_.find(unit); it != ads_.end()) Report(it->second.listener, Make(AdReport::Kind::Rewarded, unit));
        },
        [this, unit](bool completed) {
            if (IsLive(this)) Shown(unit, completed);
        });
    if (!presented) return false;
    // Changed only after the screen has accepted the ad; if another one is up, this ad stays Ready
    // for a later try.
    ad.state = State::Showing;
    Report(ad.listener, Make(AdReport::Kind::Opened, unit));
    return true;
}

// If the unit was destroyed or loaded afresh while its ad was up, its entry is gone or in another
// state, and the close goes unreported.
void SimulatedAdNetwork::Shown(const std::string& unit, bool completed) {
    auto found = ads_.find(unit);
    if (found == ads_.end() || found->second.state != State::Showing) return;
    // The listener is moved out and the entry erased before the report, so a listener that loads
    // the same unit again starts from nothing and its new entry is not erased here.
    const AdListener listener = std::move(found->second.listener);
    ads_.erase(found);
    AdReport closed = Make(AdReport::Kind::Closed, unit);
    closed.completed = completed;
    Report(listener, closed);
    // Placements the network looks after itself are loaded again once closed, reporting to the
    // listener given to Initialize.
    for (const auto& [placement, format] : settings_.ownPlacements)
        if (placement == unit) Load(format, placement, sdkListener_);
}

// The position lives in the unit's entry, so it is ignored when the unit has none and goes when
// the entry is destroyed. A visible banner moves at once.
void SimulatedAdNetwork::SetBannerPosition(const std::string& unit, AdPosition position) {
    auto found = ads_.find(unit);
    if (found == ads_.end()) return;
    found->second.position = position;
    if (found->second.visible) PlaceBanner(unit, found->second);
}

void SimulatedAdNetwork::Hide(const std::string& unit) {
    auto found = ads_.find(unit);
    if (found == ads_.end()) return;
    found->second.visible = false;
    if (AdScreen* screen = AdScreen::Find()) screen->HideBanner(Key(unit));
}

void SimulatedAdNetwork::Destroy(const std::string& unit) {
    Hide(unit);
    ads_.erase(unit);
}

void SimulatedAdNetwork::PlaceBanner(const std::string& unit, const Ad& ad) {
    AdScreen::Get().ShowBanner(Key(unit), settings_.number, Title(AdFormat::Banner), ad.position,
                               settings_.bannerShare);
}

std::string SimulatedAdNetwork::Title(AdFormat format) const {
    const std::string what = format == AdFormat::Banner ? " banner" : " ad";
    return settings_.name + (testDevice_ ? " test" : "") + what;
}

// The name keeps networks apart on the shared screen: unit "x" of networks "A" and "B" gives "A/x"
// and "B/x". Networks alive together need different names for this to hold.
std::string SimulatedAdNetwork::Key(const std::string& unit) const {
    return settings_.name + "/" + unit;
}

int SimulatedAdNetwork::pendingLoads() const {
    return static_cast<int>(std::count_if(ads_.begin(), ads_.end(),
                                          [](const auto& entry) { return entry.second.state == State::Loading; }));
}

void SimulatedAdNetwork::Report(const AdListener& listener, AdReport report) const {
    if (listener) listener(report);
}

// The entry goes before the report, so the unit is free again and a listener may retry from inside
// its callback.
void SimulatedAdNetwork::Fail(const std::string& unit, const std::string& error) {
    auto found = ads_.find(unit);
    if (found == ads_.end()) return;
    const AdListener listener = std::move(found->second.listener);
    ads_.erase(found);
    Report(listener, Make(AdReport::Kind::Failed, unit, error));
}

void SimulatedAdNetwork::Answer(const std::string& unit, Ad& ad) {
    // The draw is 0 to 99: with fill 80, 0 to 79 succeed and 80 to 99 fail. Fill 100 always
    // succeeds and 0 never does. Fail erases the entry that ad refers to, so ad must not be used
    // after it.
    if (static_cast<int>(fillDraws_() % 100) >= settings_.fill) {
        Fail(unit, "No fill");
        return;
    }
    ad.state = State::Ready;
    Report(ad.listener, Make(AdReport::Kind::Loaded, unit));
}

void SimulatedAdNetwork::Advance(double now) {
    if (initialising_ && now >= initDue_) {
        // Both flags change before the report, so a load made by the listener sees a started SDK
        // and is timed from now, not from initDue_.
        initialising_ = false;
        initialised_ = true;
        Report(sdkListener_, Make(AdReport::Kind::Initialised));
        for (const auto& [placement, format] : settings_.ownPlacements) Load(format, placement, sdkListener_);
    }
    // A report may load or drop ads, so the due ones are found first and looked up again one by one.
    std::vector<std::string> due;
    for (const auto& [unit, ad] : ads_)
        if (ad.state == State::Loading && now >= ad.due) due.push_back(unit);
    for (const std::string& unit : due)
        if (auto found = ads_.find(unit); found != ads_.end() && found->second.state == State::Loading)
            Answer(unit, found->second);
}

void SimulatedAdNetwork::AdvanceAll() {
    const double now = Time::realtimeAsDouble();
    // Walks a copy, because a report may create or destroy networks. A destroyed one is skipped by
    // IsLive, and a new one waits for the next frame.
    for (SimulatedAdNetwork* network : std::vector(live))
        if (IsLive(network)) network->Advance(now);
}

int SimulatedAdNetwork::FailAllPending() {
    int failed = 0;
    for (SimulatedAdNetwork* network : std::vector(live)) {
        // The units are gathered first because Fail erases from the map being walked. A load that
        // a listener starts in answer is not added to this list or to the count.
        std::vector<std::string> loading;
        for (const auto& [unit, ad] : network->ads_)
            if (ad.state == State::Loading) loading.push_back(unit);
        for (const std::string& unit : loading) network->Fail(unit, "Network error");
        failed += static_cast<int>(loading.size());
    }
    return failed;
}

}  // namespace engine
