#include "board/Tile_Half.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace tarrow {

void Tile_Half::Init(int NumberTile, int IndexTile, Node GridPosition, engine::Transform* Parent) {
    transform().SetParent(Parent, true);
    // The shape is the template's own picture; a half tile has no separate hit picture.
    spriteDefault = spriteHit = theSpriteRenderer->sprite;
    SetNumber(NumberTile, IndexTile);
    gridPosition = GridPosition;
}

}  // namespace tarrow
