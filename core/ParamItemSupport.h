// One skill of the skill table: icon, shop prices, description and guide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarrow {

// The description is the fourth field and the guide picture the fifth, as in ParamTile. The icon is kept
// by name, as in ParamTile, and looked up in SpriteLibrary when it shows.
struct ParamItemSupport {
    int32_t index = 0;                            // the skill's number, for authors
    std::string sprite;                           // name of the skill's icon
    std::vector<int32_t> arrCoinBuyX;             // shop prices of the packs of 1, 3 and 5 uses
    std::string description;                      // shown in the shop and in the guide
    std::string spriteGuide;                      // name of the guide's picture, looked up when it shows
};

}  // namespace tarrow
