// One tile kind of the tile table: its pictures, break colour and guide.
#pragma once

#include "core/Color32.h"
#include <string>

namespace tarrow {

// The description is the fourth field and the guide picture the fifth, as in ParamItemSupport, so the
// tutorial panel reads either record the same way. Pictures are kept by name and looked up in SpriteLibrary
// when a tile shows them, so reading the table paints nothing.
struct ParamTile {
    std::string spriteTile;      // name of the normal picture; also the level's rescue picture
    std::string spirteTile_Hit;  // name of the picture shown for a moment after a hit
    Color32 color32;                                 // colour of the break effect
    std::string strDescription;                      // text of this kind's tutorial guide
    std::string spriteGuide;  // name of the picture of this kind's tutorial guide, looked up when it shows
};

}  // namespace tarrow
