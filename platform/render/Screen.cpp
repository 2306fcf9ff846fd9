// The screen size shared by cameras, overlays and input.
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {

int Screen::width_ = 540;
int Screen::height_ = 960;

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace engine
