/*
 * Keeps typed values in an ordered map whose transparent comparator lets Get search by string_view
 * without building a string.
 */
#include "platform/storage/MemoryStore.h"

namespace engine {

std::optional<PrefValue> MemoryStore::Get(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return {};
    return found->second;
}

void MemoryStore::Set(std::string_view key, PrefValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace engine
