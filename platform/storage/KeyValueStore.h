// The interface of a persistent store of stored keys: a flat map from string keys to typed values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A stored value: a 32-bit integer, a 32-bit float or a string, never converted between them.
using PrefValue = std::variant<int32_t, float, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The value under `key`, of whichever type it was set with, or nothing when the key is absent.
    virtual std::optional<PrefValue> Get(std::string_view key) = 0;
    // Stores `value` under `key`, replacing a value of any type. Once it returns, the value is there at
    // the next Get, and for a persistent store at the next start of the app.
    virtual void Set(std::string_view key, PrefValue value) = 0;
};

}  // namespace engine
