// How a renderer combines its pixels with the frame: blend mode, tint and, for lines, a tiled texture.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>

namespace engine {

class Sprite;

enum class BlendMode {
    Alpha,     // ordinary transparency
    Additive,  // adds light: glows, sparks, lightning
    Flash,     // the picture's shape filled with one colour, as a hit flash
};

// A value: copy it to remember a renderer's material and assign it back to restore it.
struct Material {
    BlendMode blend = BlendMode::Alpha;
    // Multiplies the renderer's colour; with Flash it is the fill colour itself.
    Color color = Color::White();
    // The texture a line draws; sprite renderers draw their sprite instead.
    std::shared_ptr<Sprite> mainTexture;
    // Texture coordinates are scaled, then offset: a frame of a sprite sheet is scale (1/columns, 1/rows).
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    static Material Additive() { return Of(BlendMode::Additive, Color::White()); }
    static Material Flash(Color fill = Color::White()) { return Of(BlendMode::Flash, fill); }

    // The vertex colour for a renderer of colour `rendererColor` drawn with this material.
    Color Tint(Color rendererColor) const {
        if (blend == BlendMode::Flash) return {color.r, color.g, color.b, color.a * rendererColor.a};
        return rendererColor * color;
    }

private:
    static Material Of(BlendMode blend, Color color) {
        Material m;
        m.blend = blend;
        m.color = color;
        return m;
    }
};

}  // namespace engine
