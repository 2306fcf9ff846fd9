// Uploads sprites and text as cached textures and paints commands in order with the right blending.
#include "platform/render/SdlPainter.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// Long enough that pooled objects hidden for a few seconds keep their textures.
constexpr uint64_t kKeepFrames = 600;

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

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), text_(renderer, std::move(fonts)) {}

SDL_Texture* SdlPainter::TextureFor(const Sprite& sprite, bool silhouette) {
    return sprites_.Get({sprite.GetInstanceID(), silhouette}, sprite.version(), [&]() -> SDL_Texture* {
        SDL_Surface* source = silhouette ? Silhouette(sprite.surface()) : sprite.surface();
        if (!source) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, source);
        if (silhouette) SDL_FreeSurface(source);
        sprite.ReleasePixels();  // the texture holds them now; a painted picture can be painted again
        if (!texture) {
            Log::Error("cannot upload the sprite " + sprite.name + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // smooth when drawn larger or smaller
        return texture;
    });
}

void SdlPainter::PaintTriangles(const DrawCommand& command, float height) {
    SDL_Texture* texture = nullptr;
    if (command.sprite) {
        texture = TextureFor(*command.sprite, command.blend == BlendMode::Flash);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SdlBlend(command.blend));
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
