// Layers by number and name, and the masks of layers that collision queries take.
#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {

struct LayerMask {
    // Layer 2, "Ignore Raycast": no mask contains it, so an object moved there is skipped by every query.
    static constexpr int IgnoreRaycast = 2;

    // One bit per layer number, 0 to 31.
    int value = 0;

    constexpr LayerMask() = default;
    // Explicit, so a stray float or count is never taken for a mask.
    constexpr explicit LayerMask(int bits) : value(bits) {}

    // Every layer (layer 2 is still skipped).
    static constexpr LayerMask Everything() { return LayerMask(~0); }

    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or an empty string when it has none or is out of 0 to 31.
    static std::string_view LayerToName(int layer);
    // Names layer `layer` (0 to 31; others are ignored), as a game names its own layers at start.
    static void SetLayerName(int layer, std::string_view name);
    // The mask of the named layers; an unknown name is logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // Whether a query with this mask sees objects on `layer`; never for layer 2.
    constexpr bool Contains(int layer) const {
        return layer != IgnoreRaycast && layer >= 0 && layer < 32 &&
               ((static_cast<unsigned>(value) >> layer) & 1u);
    }
};

}  // namespace engine
