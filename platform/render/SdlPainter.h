// Paints draw lists with an SDL renderer: triangles through SDL_RenderGeometry, text through SDL_ttf.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Sprite;

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, FontFiles fonts);

    // Clears the target and paints the frame of the loaded scenes into the screen's game area.
    void DrawFrame();
    // Clears the whole target in `bars` and paints `list` into the game area; y is flipped to SDL's
    // top-left origin here.
    void Paint(const DrawList& list, Color bars);
    // Paints the frame and writes the whole target, bars and all, as a PNG; false with a logged line when
    // it cannot.
    bool SaveFrame(const std::filesystem::path& file);

private:
    SDL_Texture* TextureFor(const Sprite& sprite, bool silhouette);
    void PaintTriangles(const DrawCommand& command, float height);
    void PaintText(const DrawCommand& command, float height);

    SDL_Renderer* renderer_;
    TextCache text_;
    // By sprite id; the second key tells the white silhouette used by the flash blend.
    TextureCache<std::pair<uint64_t, bool>> sprites_;
    DrawList frame_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
