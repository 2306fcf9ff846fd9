#include "platform/physics/LayerMask.h"

#include <array>
#include <string>

#include "platform/log/Log.h"

namespace engine {
namespace {

// The engine's built-in layers and the game's own (8 to 13); the rest are unnamed.
constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",          "Water",    "UI",   "",
    "",        "SideWall1",     "SideWall2",      "SideWall3", "Platform", "Item", "Tile",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int layer = 0; layer < static_cast<int>(kLayerNames.size()); ++layer)
        if (kLayerNames[layer] == name) return layer;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return kLayerNames[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        mask.value |= static_cast<int>(1u << layer);
    }
    return mask;
}

}  // namespace engine
