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
    // A picture of width × height pixels that `paint` gives (laid out as for FromPixels) the first time they
    // are read or drawn: a run that never draws it, such as a headless one, never pays for painting it.
    static std::shared_ptr<Sprite> Painted(std::string name, int width, int height,
                                           std::function<std::vector<uint32_t>()> paint,
                                           float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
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
    explicit Sprite(Passkey) {}
    ~Sprite() override;

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // 0..1 inside the picture; (0.5, 0.5) is the centre, (0, 0) the lower-left corner.
    Vector2 pivot() const { return pivot_; }
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    // The pixels, in the 32-bit RGBA layout the renderer uploads from.
    SDL_Surface* surface() const;
    // Changes whenever the pixels do, so drawing backends know to upload again.
    uint64_t version() const { return version_; }

    // 0xRRGGBBAA of the pixel at column x, row y from the top; 0 outside the picture.
    uint32_t GetPixel(int x, int y) const;
    // Replaces every pixel (same layout as FromPixels, same size); false when the size does not match.
    // The picture is then no longer its painter's: its pixels are kept from now on.
    bool SetPixels(const std::vector<uint32_t>& rgba);
    // Frees a Painted picture's pixels once a backend holds them as a texture; the next read paints them
    // again. Pictures made any other way keep theirs, as nothing could make them again.
    void ReleasePixels() const;

private:
    void PaintNow() const;
    bool CopyPixels(const std::vector<uint32_t>& rgba);

    mutable SDL_Surface* surface_ = nullptr;
    // A Painted sprite's painter, kept to paint its pixels again after they were released.
    std::function<std::vector<uint32_t>()> paint_;
    int width_ = 0, height_ = 0;
    float pixelsPerUnit_ = 100;
    Vector2 pivot_{0.5f, 0.5f};
    uint64_t version_ = 1;
};

}  // namespace engine
