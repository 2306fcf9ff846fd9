// Sprites over 32-bit RGBA SDL surfaces: built from pixels, decoded by SDL_image, or adopted.
#include "platform/render/Sprite.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

// Keeps a picture in one SDL surface that the sprite owns and frees. Load, Decode and FromPixels
// hand their surface to FromSurface, which brings it to RGBA32, the layout GetPixel and CopyPixels
// index by hand. Painted leaves the surface null; surface(), GetPixel and SetPixels go through
// PaintNow first, which runs the painter, and ReleasePixels drops the pixels again. The version
// counts replacements through SetPixels, while painting leaves it alone.
Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<uint32_t> rgba, float pixelsPerUnit, Vector2 pivot) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot make the sprite " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto sprite = FromSurface(std::move(name), surface, pixelsPerUnit, pivot);
    // With a list of the wrong length, dropping the only pointer frees the surface through the
    // destructor. On success SetPixels has raised the version from 1 to 2.
    if (!sprite || !sprite->SetPixels(rgba)) return nullptr;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Painted(std::string name, int width, int height,
                                        std::function<std::vector<uint32_t>()> paint, float pixelsPerUnit,
                                        Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>(Passkey{});
    sprite->name = std::move(name);
    sprite->width_ = width;
    sprite->height_ = height;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->pivot_ = pivot;
    sprite->paint_ = std::move(paint);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, float pixelsPerUnit, Vector2 pivot) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Error("cannot read the picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(file.stem().string(), surface, pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> Sprite::Decode(std::string name, std::string_view bytes, float pixelsPerUnit, Vector2 pivot) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too. The stream reads `bytes` in place,
    // so they need to live only until this call returns.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        Log::Error("cannot decode the picture " + name + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(name), surface, pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SDL_Surface* surface, float pixelsPerUnit,
                                            Vector2 pivot) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error("cannot convert the picture " + name + " to RGBA: " + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    auto sprite = std::make_shared<Sprite>(Passkey{});
    sprite->name = std::move(name);
    sprite->surface_ = surface;
    sprite->width_ = surface->w;
    sprite->height_ = surface->h;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->pivot_ = pivot;
    return sprite;
}

// The sprite keeps ownership, and ReleasePixels frees the surface of a painted sprite, so fetch
// the pointer anew rather than hold it. Null when the surface could not be made.
SDL_Surface* Sprite::surface() const {
    PaintNow();
    return surface_;
}

// The pixels appear as the version the sprite was made with: painting late, or again, is no change to
// upload again.
void Sprite::PaintNow() const {
    // Existing pixels are never painted over. After a failed allocation surface_ stays null, so
    // the next read tries again.
    if (surface_ || !paint_) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error("cannot make the sprite " + name + ": " + SDL_GetError());
        return;
    }
    // SetPixels would drop the painter and raise the version, so the copy is made directly. The
    // cast is needed because CopyPixels is not const.
    const_cast<Sprite*>(this)->CopyPixels(paint_());
}

void Sprite::ReleasePixels() const {
    if (!paint_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

uint32_t Sprite::GetPixel(int x, int y) const {
    PaintNow();
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are pitch bytes apart, which may be more than width * 4. Bytes 11 22 33 44 (hex) come
    // back as 0x11223344.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool Sprite::SetPixels(const std::vector<uint32_t>& rgba) {
    PaintNow();
    if (!CopyPixels(rgba)) return false;
    // Without its painter the sprite is skipped by ReleasePixels, which could not bring these
    // pixels back. A failed copy returns earlier and keeps both painter and version.
    paint_ = nullptr;
    ++version_;
    return true;
}

bool Sprite::CopyPixels(const std::vector<uint32_t>& rgba) {
    if (!surface_) return false;
    // A 2x3 picture needs exactly 6 values; checking before the loop leaves the old pixels whole
    // on a mismatch.
    if (rgba.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("the sprite " + name + " is " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " but " + std::to_string(rgba.size()) + " pixels were given");
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < width_; ++x) {
            uint32_t v = rgba[static_cast<size_t>(y) * width_ + x];
            uint8_t* p = row + x * 4;  // RGBA32 is R, G, B, A in memory on every byte order
            p[0] = v >> 24, p[1] = (v >> 16) & 0xFF, p[2] = (v >> 8) & 0xFF, p[3] = v & 0xFF;
        }
    }
    return true;
}

}  // namespace engine
