#include "platform/render/Sprite.h"

#include <SDL.h>

namespace engine {

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
