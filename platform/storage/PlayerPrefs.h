// The stored keys as game code reads and writes them: typed gets with defaults, sets and a presence test.
#pragma once

#include "platform/storage/KeyValueStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A key keeps the type it was last set with. A get of another type answers as if the key were absent
// (GetFloat of a key set with SetInt returns the default), as the engine the game was written for
// does; HasKey is true whatever the type.
class PlayerPrefs {
public:
    // Makes `store` the one every call below uses; null means a fresh in-memory store, which is also
    // what is used before the first call.
    static void Use(std::unique_ptr<KeyValueStore> store);

    // The int under `key`, or `defaultValue` when the key is absent or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores `value` under `key`; it is durable once this returns.
    static void SetInt(std::string_view key, int value);
    // The float under `key`, bit for bit as set, or `defaultValue` when absent or of another type.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Stores `value` under `key`; it is durable once this returns.
    static void SetFloat(std::string_view key, float value);
    // The string under `key`, or `defaultValue` (empty unless given) when absent or of another type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Stores `value` under `key`; it is durable once this returns.
    static void SetString(std::string_view key, std::string_view value);
    // Whether `key` holds a value of any type.
    static bool HasKey(std::string_view key);

private:
    static KeyValueStore& Store();
    static std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
