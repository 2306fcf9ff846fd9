#include "scenes/Art.h"

#include "platform/loop/RunCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tarrow {
namespace {

// White with the given coverage as alpha, in the sprite's 0xRRGGBBAA layout.
uint32_t White(float coverage) {
    return 0xFFFFFF00u | static_cast<uint32_t>(std::clamp(coverage, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

std::shared_ptr<engine::Sprite> Art::RoundedRect(int width, int height, int radius) {
    // Panels, buttons and badges ask for the same few shapes again and again, every time a screen or a
    // guide is built; pictures are never changed once made, so one copy of each serves them all.
    struct Made {
        std::map<std::tuple<int, int, int>, std::shared_ptr<engine::Sprite>> shapes;
    };
    std::shared_ptr<engine::Sprite>& sprite =
        engine::RunCache::Current().Get<Made>().shapes[{width, height, radius}];
    if (!sprite) sprite = engine::Sprite::Painted([=] { return PaintRoundedRect(width, height, radius); });
    return sprite;
}

std::shared_ptr<engine::Sprite> Art::PaintRoundedRect(int width, int height, int radius) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance outside the rectangle shrunk by the radius, measured from pixel centres.
            float dx = std::max(std::fabs(x + 0.5f - width / 2.f) - (width / 2.f - radius), 0.f);
            float dy = std::max(std::fabs(y + 0.5f - height / 2.f) - (height / 2.f - radius), 0.f);
            float outside = std::sqrt(dx * dx + dy * dy) - radius;
            pixels[static_cast<std::size_t>(y) * width + x] = White(0.5f - outside);
        }
    }
    return engine::Sprite::FromPixels("RoundedRect" + std::to_string(width) + "x" + std::to_string(height), width,
                                      height, std::move(pixels));
}

std::shared_ptr<engine::Sprite> Art::Disc(int diameter) { return RoundedRect(diameter, diameter, diameter / 2); }

}  // namespace tarrow
