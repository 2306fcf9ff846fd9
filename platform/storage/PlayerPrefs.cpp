/*
 * Typed reads and writes over one shared store, which Store() hands to each call and creates in
 * memory when none is set. The getters go through Read, which turns a missing key or a value of
 * another type into the caller's default.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/MemoryStore.h"

namespace engine {
namespace {

template <typename T>
T Read(KeyValueStore& store, std::string_view key, T defaultValue) {
    const std::optional<PrefValue> value = store.Get(key);
    if (!value) return defaultValue;
    // get_if yields null on a type mismatch: 7 set as an int and read as a float gives the
    // default, not 7.0.
    const T* typed = std::get_if<T>(&*value);
    return typed ? *typed : defaultValue;
}

}  // namespace

std::unique_ptr<KeyValueStore> PlayerPrefs::store_;

void PlayerPrefs::Use(std::unique_ptr<KeyValueStore> store) {
    // The previous store is destroyed here; a SqliteStore makes its last attempt to write pending
    // values then.
    store_ = std::move(store);
}

KeyValueStore& PlayerPrefs::Store() {
    if (!store_) store_ = std::make_unique<MemoryStore>();
    return *store_;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read<int32_t>(Store(), key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().Set(key, int32_t{value});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read(Store(), key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read(Store(), key, std::string(defaultValue));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().Get(key).has_value();
}

}  // namespace engine
