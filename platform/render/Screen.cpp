// The game area's fit inside the window, shared by cameras, overlays and input.
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Screen::width_ = 540;
int Screen::height_ = 960;
float Screen::aspect_ = 0;
Vector2 Screen::window_{540, 960};
Rect Screen::area_{0, 0, 540, 960};

void Screen::SetAspect(float widthOverHeight) {
    aspect_ = std::max(widthOverHeight, 0.f);
    Fit();
}

void Screen::SetWindowSize(int width, int height) {
    window_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    Fit();
}

void Screen::Fit() {
    float w = window_.x, h = window_.y;
    if (aspect_ > 0) {  // whole pixels, so text and lines stay sharp
        w = std::max(1.f, std::floor(std::min(window_.x, window_.y * aspect_)));
        h = std::max(1.f, std::floor(std::min(window_.y, window_.x / aspect_)));
    }
    area_ = {std::floor((window_.x - w) / 2), std::floor((window_.y - h) / 2), w, h};
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
}

}  // namespace engine
