/*
 * Ties the game's layer names to fixed engine layer numbers and builds masks from those names.
 * Number and Mask register the names before each lookup, so callers need no set-up call of their
 * own.
 */
#include "core/GameLayers.h"

#include <array>
#include <utility>

namespace tarrow {
namespace {

// Tiles are on 13, the number the level rules know them by; the others follow the walls' order.
const std::array<std::pair<int, const std::string*>, 6> kLayers{{{8, &GameLayers::kSideWall1},
                                                                 {9, &GameLayers::kSideWall2},
                                                                 {10, &GameLayers::kSideWall3},
                                                                 {11, &GameLayers::kPlatform},
                                                                 {12, &GameLayers::kItem},
                                                                 {13, &GameLayers::kTile}}};

}  // namespace

void GameLayers::Register() {
    // Repeating this writes the same name to the same number, so nothing changes after the first
    // run.
    for (const auto& [layer, name] : kLayers) engine::LayerMask::SetLayerName(layer, *name);
}

int GameLayers::Number(std::string_view name) {
    Register();
    return engine::LayerMask::NameToLayer(name);
}

engine::LayerMask GameLayers::Mask(std::initializer_list<std::string_view> names) {
    Register();
    return engine::LayerMask::GetMask(names);
}

engine::LayerMask GameLayers::BallMask() {
    // A new layer that should stop the ball must be added here as well as to kLayers.
    return Mask({kSideWall1, kSideWall2, kSideWall3, kTile, kPlatform, kItem});
}

}  // namespace tarrow
