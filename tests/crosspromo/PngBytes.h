// A small PNG made in memory, for servers that answer with a picture.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

// A `width` × `height` PNG of one colour (0xRRGGBBAA).
inline std::string PngBytes(int width, int height, uint32_t rgba = 0x3366CCFF) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(surface, nullptr, rgba);
    // Room for the pixels stored uncompressed plus the file's chunks: a PNG is never longer. In memory, not
    // a temporary file, because test processes run side by side.
    std::string bytes(static_cast<std::size_t>(width) * height * 4 + height + 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}
