// What a run keeps while it lasts (pictures painted once, clips made once): owned by the run's Engine and
// dropped with it, so no static outlives the objects it holds.
#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class RunCache {
public:
    // The run's one T: made by `make` on first use, kept until the Engine goes. T names what is cached,
    // so each cache is a type of its own.
    template <class T, class Make>
    T& Get(Make&& make) {
        std::shared_ptr<void>& slot = entries_[&typeid(T)];
        if (!slot) slot = std::make_shared<T>(std::forward<Make>(make)());
        return *static_cast<T*>(slot.get());
    }
    // The run's one T, default made on first use.
    template <class T>
    T& Get() {
        return Get<T>([] { return T{}; });
    }

    // The cache of the running Engine.
    static RunCache& Current();

private:
    std::unordered_map<const std::type_info*, std::shared_ptr<void>> entries_;  // by the type's one type_info
};

// What `Make` returns, made on the first call of the run and the same for every call after: for data that
// every level's view builds alike, such as its animations.
template <auto Make>
const auto& MadeOnceARun() {
    struct Made {
        decltype(Make()) value;
    };
    return RunCache::Current().Get<Made>([] { return Made{Make()}; }).value;
}

}  // namespace engine
