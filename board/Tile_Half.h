// The half tile (kind 6): a slanted block whose picture and outline come with its template.
#pragma once

#include "board/Tile.h"

namespace tarrow {

class Tile_Half : public Tile {
public:
    // Places it like Tile::Init, with the picture its template shows as both normal and hit picture.
    void Init(int NumberTile, int IndexTile, Node GridPosition, engine::Transform* Parent);
};

}  // namespace tarrow
