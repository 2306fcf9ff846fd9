/*
 * Translates between layer names and numbers through one table shared by the whole process, and
 * builds masks from names.
 */
#include "platform/physics/LayerMask.h"

#include "platform/log/Log.h"

#include <array>
#include <string>

namespace engine {
namespace {

// The engine's built-in layers; a game names its own with SetLayerName, the rest stay unnamed.
std::array<std::string, 32> layerNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    for (int layer = 0; layer < static_cast<int>(layerNames.size()); ++layer)
        if (layerNames[layer] == name) return layer;
    return -1;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < static_cast<int>(layerNames.size())) layerNames[layer] = name;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(layerNames.size())) return {};
    // The view points into the table, so renaming the layer can invalidate it.
    return layerNames[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // The shift is unsigned so that layer 31 fits; "Water" and "UI" give 16 | 32 = 48.
        mask.value |= static_cast<int>(1u << layer);
    }
    return mask;
}

}  // namespace engine
