// The game area in pixels, as game code reads it, and where it sits in the window; kept up to date by the
// display. Drawing, the UI hit test and the cameras all work in game-area pixels.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class Screen {
public:
    // The game area's size in pixels.
    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The window's drawable size in pixels.
    static Vector2 windowSize() { return window_; }
    // The game area inside the window, in window pixels with a lower-left origin.
    static Rect area() { return area_; }

    // Width over height the game area keeps, centred with bars beside or above it; 0 fills the window.
    static void SetAspect(float widthOverHeight);
    // Set by the engine at start and by the window when it is resized; sizes below 1 count as 1.
    static void SetWindowSize(int width, int height);

    // Window pixels (lower-left origin) to game-area pixels; points in the bars fall outside 0..size.
    static Vector2 FromWindow(Vector2 window) { return {window.x - area_.x, window.y - area_.y}; }
    // Game-area pixels to window pixels.
    static Vector2 ToWindow(Vector2 screen) { return {screen.x + area_.x, screen.y + area_.y}; }

private:
    static void Fit();

    static int width_;
    static int height_;
    static float aspect_;
    static Vector2 window_;
    static Rect area_;
};

}  // namespace engine
