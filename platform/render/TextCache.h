// Fonts by size and weight, and the textures of the texts drawn with them.
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace engine {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // empty: the regular font made bold by the renderer
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontFiles files);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Opens the regular font once to be sure text can be drawn; false with `error` set to one line naming
    // the font and what to do. Needs SDL_ttf started.
    static bool Probe(const FontFiles& files, std::string* error);
    // The text as a texture, anti-aliased, wrapped to the box and shrunk into it as `style` asks, in the
    // style's colour with full alpha (apply the alpha when drawing). Null when it cannot be made.
    SDL_Texture* Get(const std::string& text, const TextStyle& style, Rect box);
    // Frees texts that have not been drawn for a while.
    void EndFrame();

private:
    struct Key {
        std::string text;
        int size;
        uint32_t rgb, outlineRgb;
        int outlineWidth;
        bool bold;
        int wrapWidth, fitWidth, fitHeight, align;
        auto operator<=>(const Key&) const = default;
    };
    TTF_Font* Font(int size, bool bold, int outline);
    SDL_Surface* Render(const Key& key);
    SDL_Surface* RenderLayer(const Key& key, int size, int outline, uint32_t rgb);

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    TextureCache<Key> textures_;
    bool warnedBold_ = false;
};

}  // namespace engine
