// A store of stored keys held in memory only, for tests and as the store before the game picks one.
#pragma once

#include "platform/storage/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    // The value under `key`, or nothing when it was never set.
    std::optional<PrefValue> Get(std::string_view key) override;
    // Stores `value` until the store is destroyed.
    void Set(std::string_view key, PrefValue value) override;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
