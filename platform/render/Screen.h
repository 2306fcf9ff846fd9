// The size of the screen in pixels, as game code reads it; kept up to date by the display.
#pragma once

#include "platform/math/Vector2.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Set by the engine at start and by the window when it is resized; sizes below 1 count as 1.
    static void SetSize(int width, int height);

private:
    static int width_;
    static int height_;
};

}  // namespace engine
