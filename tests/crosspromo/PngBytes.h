// A small PNG made in memory, for servers that answer with a picture.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A `width` × `height` PNG of one colour (0xRRGGBBAA).
inline std::string PngBytes(int width, int height, uint32_t rgba = 0x3366CCFF) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(surface, nullptr, rgba);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarrow-png-bytes.png";
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}
