// Paints draw lists with an SDL renderer: triangles through SDL_RenderGeometry (upright quads as blits of
// fitted copies with SDL's software renderer), text through SDL_ttf.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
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

    // An upright quad of a draw command: where it goes (SDL's pixels, y down), the part of its sprite it
    // shows (0..1, y down) and its tint.
    struct Rectangle {
        SDL_Rect screen;
        SDL_FRect part;
        Color color;
    };

private:
    // A sprite's part at a drawn size and tint, copied once for the software renderer.
    using FittedKey = std::tuple<uint64_t, bool, int, int, int, int, int, int, uint32_t>;

    SDL_Texture* FittedTexture(const Sprite& sprite, bool silhouette, const Rectangle& rectangle);
    // The sprite's own texture where the rectangle shows all of it as painted, else its fitted copy.
    SDL_Texture* RectangleTexture(const Sprite& sprite, bool silhouette, const Rectangle& rectangle);
    void PaintRectangle(const DrawCommand& command, const Rectangle& rectangle);
    // Paints a command made only of upright quads as rectangles; false, painting nothing, otherwise.
    bool PaintAsRectangles(const DrawCommand& command, float height);
    SDL_Texture* TextureFor(const Sprite& sprite, bool silhouette);
    void PaintTriangles(const DrawCommand& command, float height);
    void PaintText(const DrawCommand& command, float height);

    SDL_Renderer* renderer_;
    TextCache text_;
    // By sprite id; the second key tells the white silhouette used by the flash blend.
    TextureCache<std::pair<uint64_t, bool>> sprites_;
    TextureCache<FittedKey> fitted_;
    bool software_ = false;
    std::vector<Rectangle> rectangles_;
    DrawList frame_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
