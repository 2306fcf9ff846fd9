// Pictures by name, so the data tables can refer to art that is registered separately; kept for the run.
#pragma once

#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace tarrow {

class SpriteLibrary {
public:
    // Makes `sprite` the picture called `name`, replacing any earlier one.
    static void Register(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
    // The picture called `name`; null for an empty or unregistered name (art not loaded is not an error).
    static std::shared_ptr<engine::Sprite> Find(const std::string& name);
    // Forgets every picture.
    static void Clear();
};

}  // namespace tarrow
