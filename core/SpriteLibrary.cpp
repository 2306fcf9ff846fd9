#include "core/SpriteLibrary.h"

#include <unordered_map>

namespace tarrow {
namespace {

std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& sprites() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> s;
    return s;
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
