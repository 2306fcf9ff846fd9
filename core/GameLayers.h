// The game's layers and tags: each name written once, and the mask a ball's cast looks with.
#pragma once

#include "platform/physics/LayerMask.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarrow {

// The game's own layers (8 to 13). Each object on one of them also carries the layer's name as its tag.
struct GameLayers {
    static inline const std::string kSideWall1 = "SideWall1";
    static inline const std::string kSideWall2 = "SideWall2";
    static inline const std::string kSideWall3 = "SideWall3";
    static inline const std::string kPlatform = "Platform";
    static inline const std::string kItem = "Item";
    static inline const std::string kTile = "Tile";

    // Gives the engine the names of the game's layers; calling it again is harmless.
    static void Register();
    // The number of the game's layer `name`, its names registered first.
    static int Number(std::string_view name);
    // The mask of the named layers, the game's names registered first.
    static engine::LayerMask Mask(std::initializer_list<std::string_view> names);
    // Everything a ball's cast stops at: the three walls, the floor, items and tiles.
    static engine::LayerMask BallMask();
};

}  // namespace tarrow
