#include "core/SpriteLibrary.h"

#include "platform/loop/RunCache.h"

#include <unordered_map>

namespace tarrow {
namespace {

// The run's pictures by name.
std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& sprites() {
    struct Library {
        std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> byName;
    };
    return engine::RunCache::Current().Get<Library>().byName;
}

}  // namespace

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    sprites()[name] = std::move(sprite);
}

std::shared_ptr<engine::Sprite> SpriteLibrary::Find(const std::string& name) {
    auto it = sprites().find(name);
    return it == sprites().end() ? nullptr : it->second;
}

void SpriteLibrary::Clear() {
    sprites().clear();
}

}  // namespace tarrow
