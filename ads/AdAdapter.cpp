// The adapters' shared plumbing: the SDK lookup, the hand-over to the main thread, lost loads.
#include "ads/AdAdapter.h"

#include "ads/AdsManager.h"
#include "platform/loop/MainThread.h"
#include "platform/time/Time.h"

#include <utility>

namespace tarrow {

AdLoad AdLoad::Start() {
    return {engine::Time::realtimeAsDouble(), false};
}

bool AdLoad::Lost() const {
    // A loaded ad never expires here; only a pending one ages. The comparison is strict, so a load
    // started at 100 still counts as held at 130 and is lost just after that.
    return !loaded && engine::Time::realtimeAsDouble() - since > kTimeout;
}

bool AdAdapter::BannerWanted() {
    const AdsManager* manager = AdsManager::Instance();
    return manager && manager->isShowBanner;
}

engine::AdNetwork* AdAdapter::sdk() const {
    return AdsManager::Network(network_);
}

engine::AdListener AdAdapter::OnMainThread(std::function<void(const engine::AdReport&)> handler) const {
    // The listener may outlive the adapter, so it carries a weak pointer, which neither keeps
    // life_ alive nor touches `this`.
    std::weak_ptr<int> life = life_;
    return [life, handler = std::move(handler)](const engine::AdReport& report) {
        // The report is copied into the posted task because the reference may be gone when it
        // runs. The full-screen flag is cleared before the life check, so it drops even when the
        // adapter no longer exists.
        engine::MainThread::Post([life, handler, report] {
            // Banners never close: a closed report is the end of a full-screen ad.
            if (report.kind == engine::AdReport::Kind::Closed) AdsManager::OnFullScreenClosed();
            if (!life.expired()) handler(report);
        });
    };
}

bool AdAdapter::Holds(std::optional<AdLoad>& load, const std::string& unit) const {
    if (!load) return false;
    if (!load->Lost()) return true;
    if (engine::AdNetwork* network = sdk()) network->Destroy(unit);
    load.reset();
    return false;
}

bool AdAdapter::StartLoad(std::optional<AdLoad>& load, engine::AdFormat format, const std::string& unit,
                          std::function<void(const engine::AdReport&)> handler) {
    engine::AdNetwork* network = sdk();
    if (!network || Holds(load, unit)) return false;
    // Recorded before Load, because the handlers ignore reports while the optional is empty.
    load = AdLoad::Start();
    network->Load(format, unit, OnMainThread(std::move(handler)));
    return true;
}

}  // namespace tarrow
