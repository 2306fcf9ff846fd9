// Pool templates of the board's tiles, half tiles and items, with the art they show, drawn in code.
#pragma once

#include "platform/render/Sprite.h"

#include <array>
#include <memory>
#include <vector>

namespace tarrow {

// Template paths of the pool slots: 0 tile, 1 item, 5 and 6 the rotate items, 7 to 10 the half tiles.
inline constexpr const char* kTemplateTile = "Prefabs/Tile";
inline constexpr const char* kTemplateItem = "Prefabs/Item";
inline constexpr std::array<const char*, 2> kTemplateItemRotate = {"Prefabs/ItemRotate5",
                                                                   "Prefabs/ItemRotate6"};
inline constexpr std::array<const char*, 4> kTemplateTileHalf = {"Prefabs/TileHalf0", "Prefabs/TileHalf1",
                                                                 "Prefabs/TileHalf2", "Prefabs/TileHalf3"};

// Registers the tile pictures under the names the tile table uses ("Tile0", "Tile0_Hit", ...) with
// SpriteLibrary, each painted on its first look-up, and the templates above with Resources. Call this
// before the pools are made; calling it again is harmless.
void RegisterTileTemplates();

// The item pictures by item kind 0 to 7, for the board's arrSpriteItem.
std::vector<std::shared_ptr<engine::Sprite>> ItemSprites();

}  // namespace tarrow
