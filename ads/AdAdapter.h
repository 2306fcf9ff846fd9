// What the four network adapters share: their network's SDK, reports brought to the main thread, and
// loads that count as lost when their network never answers.
#pragma once

#include "platform/ads/AdNetwork.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarrow {

// A load the adapter started and has not heard the end of.
struct AdLoad {
    // A network that has not answered after this many real seconds never will: the load is dropped, so
    // it does not block the next one for the rest of the run.
    static constexpr double kTimeout = 30;

    double since = 0;     // real seconds when it started
    bool loaded = false;  // the network reported it ready

    // A fresh load, started now.
    static AdLoad Start();
    bool Lost() const;
};

class AdAdapter {
public:
    explicit AdAdapter(int network) : network_(network) {}
    virtual ~AdAdapter() = default;
    AdAdapter(const AdAdapter&) = delete;
    AdAdapter& operator=(const AdAdapter&) = delete;

protected:
    // The ad manager wants the banner on screen now.
    static bool BannerWanted();
    // The network's SDK, or null on a device that has none.
    engine::AdNetwork* sdk() const;
    // A listener that hands each report to the main thread and runs `handler` there, unless this adapter
    // is gone by then.
    engine::AdListener OnMainThread(std::function<void(const engine::AdReport&)> handler) const;
    // True when `load` is there and not lost; a lost one is destroyed on the network and forgotten.
    bool Holds(std::optional<AdLoad>& load, const std::string& unit) const;
    // Unless `load` is held: starts loading an ad of `format` from `unit`, its reports going to `handler`
    // on the main thread; true when it started.
    bool StartLoad(std::optional<AdLoad>& load, engine::AdFormat format, const std::string& unit,
                   std::function<void(const engine::AdReport&)> handler);

private:
    int network_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tarrow
