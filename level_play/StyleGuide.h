// What a tutorial guide panel presents: a skill or a tile kind.
#pragma once

#include <cstdint>

namespace tarrow {

enum class StyleGuide : int32_t {
    ItemSupport = 0,  // a skill, by skill index
    TileSpecial = 1,  // a tile kind
};

}  // namespace tarrow
