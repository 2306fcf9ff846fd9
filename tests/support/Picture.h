// A screenshot read back from its PNG file, for tests that look at what a person would see.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

struct Rgba {
    int r, g, b, a;
};

// Alike in colour within `tolerance` per channel; alpha is not compared.
inline bool Near(Rgba x, Rgba y, int tolerance = 3) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance;
}

// Pixels addressed in screen space (lower-left origin).
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgba At(int x, int y) const {
        const auto* p =
            static_cast<const uint8_t*>(surface_->pixels) + (height() - 1 - y) * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba At(engine::Vector2 screen) const {
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // The smallest screen rectangle holding every pixel that differs from `background`; empty when none does.
    engine::Rect Ink(Rgba background) const {
        int left = width(), right = -1, bottom = height(), top = -1;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (!Near(At(x, y), background, 8)) {
                    left = std::min(left, x), right = std::max(right, x);
                    bottom = std::min(bottom, y), top = std::max(top, y);
                }
        if (right < 0) return {};
        return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left + 1),
                static_cast<float>(top - bottom + 1)};
    }
    int Count(bool (*test)(Rgba)) const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += test(At(x, y));
        return n;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, SDL_FreeSurface};
};
