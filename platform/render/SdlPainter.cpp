// Uploads sprites and text as cached textures and paints commands in order with the right blending.
#include "platform/render/SdlPainter.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace engine {
namespace {

// Long enough that pooled objects hidden for a few seconds keep their textures.
constexpr uint64_t kKeepFrames = 600;
// Copies at a drawn size: a picture growing or fading makes one a frame, which must not pile up.
constexpr uint64_t kKeepFittedFrames = 30;

SDL_BlendMode SdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color SdlColor(Color c) {
    return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
}

// The picture's shape in white, keeping its alpha, so a tint turns it into a solid colour.
SDL_Surface* Silhouette(SDL_Surface* source) {
    SDL_Surface* white = SDL_DuplicateSurface(source);
    if (!white) return nullptr;
    for (int y = 0; y < white->h; ++y) {
        auto* row = static_cast<uint8_t*>(white->pixels) + y * white->pitch;
        for (int x = 0; x < white->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    return white;
}

// A texture in a format without alpha is opaque: drawn over with no blending, as that is the same picture.
bool Opaque(SDL_Texture* texture) {
    Uint32 format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && !SDL_ISPIXELFORMAT_ALPHA(format);
}

bool EveryPixelOpaque(const SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Where what is drawn is solid, drawing it without blending gives the same picture, unless it adds.
SDL_BlendMode BlendFor(BlendMode blend, bool solid) {
    return solid && blend != BlendMode::Additive ? SDL_BLENDMODE_NONE : SdlBlend(blend);
}

bool SolidTint(const std::vector<Vertex>& vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a >= 1; });
}

// The two triangles of a quad as DrawList::Quad and the UI's fans write them: corners 0 and 2 opposite.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Larger than this a copy made at the drawn size would cost more memory than it saves time.
constexpr int64_t kMostFittedPixels = 2048 * 2048;

// Whether the four corners are an upright box's, each once and corners 0 and 2 opposite, in one colour,
// the sprite's part stretched over it unturned and unmirrored from the lower-left corner `low` to the
// upper-right `high`.
bool IsUprightBox(const Vertex* v, const Vertex& low, const Vertex& high) {
    if (v[0].position.x == v[2].position.x || v[0].position.y == v[2].position.y) return false;
    int cornersSeen = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = v[i].position.x == low.position.x, bottom = v[i].position.y == low.position.y;
        const bool onCorner = (left || v[i].position.x == high.position.x) &&
                              (bottom || v[i].position.y == high.position.y);
        const Vector2 uv{left ? low.uv.x : high.uv.x, bottom ? low.uv.y : high.uv.y};
        if (!onCorner || v[i].uv != uv || v[i].color != v[0].color) return false;
        cornersSeen |= 1 << (left * 2 + bottom);
    }
    return cornersSeen == 0b1111;
}

// The `quad`th quad of `command` as an upright rectangle in SDL's pixels (y down) with its part of the
// sprite; nullopt when it is turned, mirrored, shaded or not a quad, and has to go as triangles.
std::optional<SdlPainter::Rectangle> AsRectangle(const DrawCommand& command, std::size_t quad, float height) {
    const std::size_t first = quad * 4;
    for (int i = 0; i < 6; ++i)
        if (command.indices[quad * 6 + i] != static_cast<int>(first) + kQuadIndices[i]) return std::nullopt;
    const Vertex* v = &command.vertices[first];
    const auto [low, high] = std::minmax_element(v, v + 4, [](const Vertex& a, const Vertex& b) {
        return a.position.x + a.position.y < b.position.x + b.position.y;
    });
    const bool forwards = high->position.x > low->position.x && high->position.y > low->position.y &&
                          high->uv.x > low->uv.x && high->uv.y > low->uv.y;
    const bool insideSprite = low->uv.x >= 0 && low->uv.y >= 0 && high->uv.x <= 1 && high->uv.y <= 1;
    if (!forwards || !insideSprite || !IsUprightBox(v, *low, *high)) return std::nullopt;
    const int left = static_cast<int>(std::lround(low->position.x));
    const int right = static_cast<int>(std::lround(high->position.x));
    const int top = static_cast<int>(std::lround(height - high->position.y));
    const int bottom = static_cast<int>(std::lround(height - low->position.y));
    if (static_cast<int64_t>(right - left) * (bottom - top) > kMostFittedPixels) return std::nullopt;
    return SdlPainter::Rectangle{{left, top, right - left, bottom - top},
                                 {low->uv.x, 1 - high->uv.y, high->uv.x - low->uv.x, high->uv.y - low->uv.y},
                                 v[0].color};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), text_(renderer, std::move(fonts)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* SdlPainter::TextureFor(const Sprite& sprite, bool silhouette) {
    return sprites_.Get({sprite.GetInstanceID(), silhouette}, sprite.version(), [&]() -> SDL_Texture* {
        SDL_Surface* painted = sprite.surface();
        if (!painted) return nullptr;
        // A picture with no see-through pixel is uploaded without alpha, so it is drawn without blending.
        SDL_Surface* source = silhouette            ? Silhouette(painted)
                              : EveryPixelOpaque(painted) ? SDL_ConvertSurfaceFormat(painted, SDL_PIXELFORMAT_RGB888, 0)
                                                          : painted;
        if (!source) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, source);
        if (source != painted) SDL_FreeSurface(source);
        sprite.ReleasePixels();  // the texture holds them now; a painted picture can be painted again
        if (!texture) {
            Log::Error("cannot upload the sprite " + sprite.name + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // smooth when drawn larger or smaller
        return texture;
    });
}

SDL_Texture* SdlPainter::FittedTexture(const Sprite& sprite, bool silhouette, const Rectangle& rectangle) {
    const SDL_Color tint = SdlColor(rectangle.color);
    const auto fixed = [](float uv) { return static_cast<int>(std::lround(uv * 65536)); };
    const FittedKey key{sprite.GetInstanceID(), silhouette, rectangle.screen.w, rectangle.screen.h,
                        fixed(rectangle.part.x), fixed(rectangle.part.y), fixed(rectangle.part.w),
                        fixed(rectangle.part.h),
                        static_cast<uint32_t>(tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a)};
    return fitted_.Get(key, sprite.version(), [&]() -> SDL_Texture* {
        SDL_Texture* source = TextureFor(sprite, silhouette);
        if (!source) return nullptr;
        int w = 0, h = 0;
        SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
        const SDL_Rect part{static_cast<int>(std::lround(rectangle.part.x * w)),
                            static_cast<int>(std::lround(rectangle.part.y * h)),
                            std::max(1, static_cast<int>(std::lround(rectangle.part.w * w))),
                            std::max(1, static_cast<int>(std::lround(rectangle.part.h * h)))};
        const bool opaque = Opaque(source) && tint.a == 255;
        SDL_Texture* copy = SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, rectangle.screen.w, rectangle.screen.h);
        if (!copy) {
            Log::Error("cannot make a copy of the sprite " + sprite.name + ": " + SDL_GetError());
            return nullptr;
        }
        // The tint goes into the copy's own pixels, alpha included: drawing it is then a plain blend.
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source, tint.a);
        SDL_RenderCopy(renderer_, source, &part, nullptr);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetRenderTarget(renderer_, nullptr);
        return copy;
    });
}

SDL_Texture* SdlPainter::RectangleTexture(const Sprite& sprite, bool silhouette, const Rectangle& rectangle) {
    SDL_Texture* texture = TextureFor(sprite, silhouette);
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return nullptr;
    const bool asPainted = rectangle.color == Color::White() && rectangle.part.x == 0 && rectangle.part.y == 0 &&
                           rectangle.part.w == 1 && rectangle.part.h == 1 && rectangle.screen.w == w &&
                           rectangle.screen.h == h;
    return asPainted ? texture : FittedTexture(sprite, silhouette, rectangle);
}

void SdlPainter::PaintRectangle(const DrawCommand& command, const Rectangle& rectangle) {
    if (!command.sprite) {
        const SDL_Color c = SdlColor(rectangle.color);
        SDL_SetRenderDrawBlendMode(renderer_, BlendFor(command.blend, c.a == 255));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &rectangle.screen);
        return;
    }
    SDL_Texture* fitted = RectangleTexture(*command.sprite, command.blend == BlendMode::Flash, rectangle);
    if (!fitted) return;
    SDL_SetTextureBlendMode(fitted, BlendFor(command.blend, rectangle.color.a >= 1 && Opaque(fitted)));
    SDL_RenderCopy(renderer_, fitted, nullptr, &rectangle.screen);
}

bool SdlPainter::PaintAsRectangles(const DrawCommand& command, float height) {
    const std::size_t quads = command.vertices.size() / 4;
    if (command.vertices.size() % 4 != 0 || command.indices.size() != quads * 6) return false;
    rectangles_.clear();
    for (std::size_t q = 0; q < quads; ++q) {
        std::optional<Rectangle> rectangle = AsRectangle(command, q, height);
        if (!rectangle) return false;
        if (rectangle->screen.w > 0 && rectangle->screen.h > 0) rectangles_.push_back(*rectangle);
    }
    for (const Rectangle& rectangle : rectangles_) PaintRectangle(command, rectangle);
    return true;
}

void SdlPainter::PaintTriangles(const DrawCommand& command, float height) {
    // SDL's own rasteriser scales, tints and blends a picture pixel by pixel on every draw; upright
    // rectangles are drawn there from copies made at their size and tint instead, plain blits.
    if (software_ && PaintAsRectangles(command, height)) return;
    SDL_Texture* texture = nullptr;
    if (command.sprite) {
        texture = TextureFor(*command.sprite, command.blend == BlendMode::Flash);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, BlendFor(command.blend, SolidTint(command.vertices) && Opaque(texture)));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(command.blend));
    }
    vertices_.clear();
    for (const Vertex& v : command.vertices)
        vertices_.push_back({{v.position.x, height - v.position.y}, SdlColor(v.color), {v.uv.x, 1 - v.uv.y}});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       command.indices.data(), static_cast<int>(command.indices.size()));
}

void SdlPainter::PaintText(const DrawCommand& command, float height) {
    const TextStyle& style = command.style;
    if (style.color.a <= 0) return;
    SDL_Texture* texture = text_.Get(command.text, style, command.box);
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Rect& box = command.box;
    int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    float left = box.x + (box.width - w) * column / 2.f;
    float top = box.y + box.height - (box.height - h) * row / 2.f;
    SDL_Rect at{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(height - top)), w, h};
    SDL_SetTextureAlphaMod(texture, Color::Byte(style.color.a));
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
}

void SdlPainter::Paint(const DrawList& list, Color bars) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Color::Byte(bars.r), Color::Byte(bars.g), Color::Byte(bars.b), 255);
    SDL_RenderClear(renderer_);
    const Rect area = Screen::area();
    const SDL_Rect viewport{static_cast<int>(area.x),
                            static_cast<int>(Screen::windowSize().y - area.y - area.height),
                            static_cast<int>(area.width), static_cast<int>(area.height)};
    SDL_RenderSetViewport(renderer_, &viewport);
    for (const DrawCommand& command : list.commands()) {
        if (command.text.empty())
            PaintTriangles(command, area.height);
        else
            PaintText(command, area.height);
    }
    SDL_RenderSetViewport(renderer_, nullptr);  // so a capture reads the whole window
    sprites_.EndFrame(kKeepFrames);
    fitted_.EndFrame(kKeepFittedFrames);
    text_.EndFrame();
}

void SdlPainter::DrawFrame() {
    frame_.Clear();
    FrameBuilder::Build(frame_, Screen::size());
    const Camera* camera = Camera::main();
    Paint(frame_, camera ? camera->backgroundColor : Color::Hex(0x000000));
}

bool SdlPainter::SaveFrame(const std::filesystem::path& file) {
    DrawFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    bool saved =
        shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot.get(), file.string().c_str()) == 0;
    if (!saved) Log::Error("cannot write the screenshot " + file.string() + ": " + SDL_GetError());
    return saved;
}

}  // namespace engine
