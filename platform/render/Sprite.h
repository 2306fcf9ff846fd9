// A picture to draw: RGBA pixels with a pivot and a pixels-per-unit scale, made in code or read from a PNG.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

class Sprite : public Object {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // `rgba` holds width × height pixels, row by row from the top, as 0xRRGGBBAA.
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                              std::vector<uint32_t> rgba, float pixelsPerUnit = 100,
                                              Vector2 pivot = {0.5f, 0.5f});
    // Null, with a logged line naming the file, when the picture cannot be read.
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, float pixelsPerUnit = 100,
                                        Vector2 pivot = {0.5f, 0.5f});
    // A PNG or JPEG held in memory (a downloaded picture). Null, with a logged line naming it, when the
    // bytes are not a picture SDL_image can read.
    static std::shared_ptr<Sprite> Decode(std::string name, std::string_view bytes, float pixelsPerUnit = 100,
                                          Vector2 pivot = {0.5f, 0.5f});
    // A picture already decoded into a surface; the sprite takes ownership. Null (surface freed, line
    // logged) when it cannot be converted.
    static std::shared_ptr<Sprite> FromSurface(std::string name, SDL_Surface* surface,
                                               float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // The picture `paint` makes, made when its size or pixels are first asked for (usually its first
    // draw): a large picture on a screen that may never show costs nothing until it does. It shows the
    // painted picture (which may be shared) and takes its name then; an empty picture when `paint` gives
    // none.
    static std::shared_ptr<Sprite> Painted(std::function<std::shared_ptr<Sprite>()> paint);
    explicit Sprite(Passkey) {}
    ~Sprite() override;

    int width() const { return Made().width_; }
    int height() const { return Made().height_; }
    float pixelsPerUnit() const { return Made().pixelsPerUnit_; }
    // 0..1 inside the picture; (0.5, 0.5) is the centre, (0, 0) the lower-left corner.
    Vector2 pivot() const { return Made().pivot_; }
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {width() / pixelsPerUnit(), height() / pixelsPerUnit()}; }
    // The pixels, in the 32-bit RGBA layout the renderer uploads from.
    SDL_Surface* surface() const { return Made().surface_; }
    // Changes whenever the pixels do, so drawing backends know to upload again.
    uint64_t version() const { return Made().version_; }

    // 0xRRGGBBAA of the pixel at column x, row y from the top; 0 outside the picture.
    uint32_t GetPixel(int x, int y) const;
    // Replaces every pixel (same layout as FromPixels, same size); false when the size does not match.
    bool SetPixels(const std::vector<uint32_t>& rgba);

private:
    // The sprite that holds this one's pixels: the painted one once painted (painted first if it is still
    // to be), else this. Every sprite is made non-const by the factories above, so painting one seen
    // through a const reference is sound.
    const Sprite& Made() const {
        if (paint_) const_cast<Sprite*>(this)->Paint();
        return painted_ ? painted_->Made() : *this;
    }
    void Paint();

    std::function<std::shared_ptr<Sprite>()> paint_;  // set until a painted sprite is made
    std::shared_ptr<Sprite> painted_;
    SDL_Surface* surface_ = nullptr;
    std::vector<uint32_t> pixels_;  // under surface_ when the sprite was made from pixels
    int width_ = 0, height_ = 0;
    float pixelsPerUnit_ = 100;
    Vector2 pivot_{0.5f, 0.5f};
    uint64_t version_ = 1;
};

}  // namespace engine
