// Pictures drawn in code at start-up, so the game ships its own art without image files.
#pragma once

#include "platform/render/Sprite.h"

#include <memory>

namespace tarrow {

class Art {
public:
    // A white rounded rectangle with a soft edge, to be tinted by its renderer or image.
    static std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, int radius);
    // A white disc with a soft edge.
    static std::shared_ptr<engine::Sprite> Disc(int diameter);

private:
    static std::shared_ptr<engine::Sprite> PaintRoundedRect(int width, int height, int radius);
};

}  // namespace tarrow
