#include "core/SpriteLibrary.h"

#include "platform/loop/RunCache.h"

#include <unordered_map>

namespace tarrow {
namespace {

// The run's pictures by name, and those not yet painted with their painters.
struct Library {
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> byName;
    std::unordered_map<std::string, std::function<std::shared_ptr<engine::Sprite>()>> unpainted;
};

Library& library() {
    return engine::RunCache::Current().Get<Library>();
}

}  // namespace

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    library().unpainted.erase(name);
    library().byName[name] = std::move(sprite);
}

void SpriteLibrary::RegisterPainted(const std::string& name,
                                    std::function<std::shared_ptr<engine::Sprite>()> paint) {
    library().byName.erase(name);
    library().unpainted[name] = std::move(paint);
}

std::shared_ptr<engine::Sprite> SpriteLibrary::Find(const std::string& name) {
    Library& all = library();
    if (auto it = all.byName.find(name); it != all.byName.end()) return it->second;
    auto painter = all.unpainted.find(name);
    if (painter == all.unpainted.end()) return nullptr;
    // Taken out before it runs, so a painter may look up other pictures.
    const auto paint = std::move(painter->second);
    all.unpainted.erase(painter);
    return library().byName[name] = paint();
}

void SpriteLibrary::Clear() {
    library().byName.clear();
    library().unpainted.clear();
}

}  // namespace tarrow
