// Text through SDL_ttf's blended (anti-aliased) rendering, outlined by a second, thicker pass.
#include "platform/render/TextCache.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Turns a text and its style into a texture, reusing earlier results. Get() reduces the style and
// box to a Key; when a texture has to be made, Render() draws that key through RenderLayer(), with
// fonts opened on demand by Font(), and shrinks the size until the text fits. The fonts stay open
// until the destructor, so the cache must go before SDL_ttf is shut down.
constexpr uint64_t kKeepFrames = 120;
constexpr int kSmallestSize = 6;

// Alpha is left out, so a text that only fades keeps the same key and texture.
uint32_t Rgb(Color c) {
    return uint32_t{Color::Byte(c.r)} << 16 | uint32_t{Color::Byte(c.g)} << 8 | Color::Byte(c.b);
}

SDL_Color Opaque(uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// Only the horizontal part of the anchor matters here; the centre anchors take the default.
int WrappedAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {}

TextCache::~TextCache() {
    textures_.Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

bool TextCache::Probe(const FontFiles& files, std::string* error) {
    if (TTF_Font* font = TTF_OpenFont(files.regular.string().c_str(), 16)) {
        TTF_CloseFont(font);
        return true;
    }
    *error = "cannot open the font " + files.regular.string() + ": " + TTF_GetError() +
             "; install fonts-dejavu-core or set font_file in the settings";
    return false;
}

// Size, weight and outline each select a separate font object, so setting the outline on one never
// disturbs another. Null when no file opens.
TTF_Font* TextCache::Font(int size, bool bold, int outline) {
    auto key = std::make_tuple(size, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    bool boldFile = bold && !files_.bold.empty();
    if (boldFile) {
        font = TTF_OpenFont(files_.bold.string().c_str(), size);
        if (!font && !warnedBold_) {
            Log::Warning("cannot open the bold font " + files_.bold.string() + ": " + TTF_GetError() +
                         "; bold text is drawn from the regular font");
            warnedBold_ = true;
        }
    }
    // Reached for regular text, and for bold text whose file is unset or failed to open; bold is
    // then imitated by a font style.
    if (!font) {
        font = TTF_OpenFont(files_.regular.string().c_str(), size);
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;  // a failure is kept too, so it is not retried every frame
    return font;
}

SDL_Surface* TextCache::RenderLayer(const Key& key, int size, int outline, uint32_t rgb) {
    TTF_Font* font = Font(size, key.bold, outline);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, key.align);
    // An outline adds its width on both sides, so the limit grows to match: 200 with an outline of
    // 2 wraps at 204. Zero breaks at newlines only.
    int wrap = key.wrapWidth > 0 ? key.wrapWidth + 2 * outline : 0;
    return TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), Opaque(rgb), wrap);
}

SDL_Surface* TextCache::Render(const Key& key) {
    for (int size = key.size;;) {
        SDL_Surface* text = RenderLayer(key, size, 0, key.rgb);
        if (text && key.outlineWidth > 0) {
            SDL_Surface* outlined = RenderLayer(key, size, key.outlineWidth, key.outlineRgb);
            if (outlined) {
                // The outline layer extends past the letters by its width on each side, so the
                // text is shifted by that much to sit in its middle. If the outline fails, the
                // plain text is used.
                SDL_Rect at{key.outlineWidth, key.outlineWidth, text->w, text->h};
                SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(text, nullptr, outlined, &at);
                SDL_FreeSurface(text);
                text = outlined;
            }
        }
        // A fitHeight of 0 means no shrinking was asked for. At the smallest size the text is
        // returned even if it still overflows.
        if (!text || key.fitHeight == 0 || size <= kSmallestSize) return text;
        // The tighter direction decides: a 200x25 text at size 30 in a 100x20 box has ratios 0.5
        // and 0.8, so size 15 is tried next.
        float ratio =
            std::min(key.fitHeight / static_cast<float>(text->h), key.fitWidth / static_cast<float>(text->w));
        if (ratio >= 1) return text;
        SDL_FreeSurface(text);
        // Going down by at least one each pass ends the loop, even when a ratio of 0.99 would
        // round back to nearly the same size.
        size = std::clamp(static_cast<int>(size * ratio), kSmallestSize, size - 1);
    }
}

SDL_Texture* TextCache::Get(const std::string& text, const TextStyle& style, Rect box) {
    // An invisible outline is stored as zeros, so styles differing only in its colour share a
    // texture. Wrap and fit sizes are at least 1, because 0 switches them off.
    bool outlined = style.outline.a > 0 && style.outlineWidth > 0;
    Key key{.text = text,
            .size = std::clamp(style.pixelSize, 1, 512),
            .rgb = Rgb(style.color),
            .outlineRgb = outlined ? Rgb(style.outline) : 0,
            .outlineWidth = outlined ? style.outlineWidth : 0,
            .bold = style.bold,
            .wrapWidth = style.wrap ? std::max(static_cast<int>(box.width), 1) : 0,
            .fitWidth = style.shrinkToFit ? std::max(static_cast<int>(box.width), 1) : 0,
            .fitHeight = style.shrinkToFit ? std::max(static_cast<int>(box.height), 1) : 0,
            .align = WrappedAlign(style.alignment)};
    return textures_.Get(key, 1, [&]() -> SDL_Texture* {
        SDL_Surface* surface = Render(key);
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    });
}

void TextCache::EndFrame() {
    textures_.EndFrame(kKeepFrames);
}

}  // namespace engine
