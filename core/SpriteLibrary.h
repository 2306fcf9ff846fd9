// Pictures by name, so the data tables can refer to art that is registered separately; kept for the run.
#pragma once

#include "platform/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace tarrow {

class SpriteLibrary {
public:
    // Makes `sprite` the picture called `name`, replacing any earlier one.
    static void Register(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
    // The picture called `name`; null for an empty or unregistered name (art not loaded is not an error).
    static std::shared_ptr<engine::Sprite> Find(const std::string& name);
    // Makes `paint`'s picture the one called `name`, painted on its first Find: the start paints nothing
    // its first frames do not show.
    static void RegisterPainted(const std::string& name, std::function<std::shared_ptr<engine::Sprite>()> paint);
    // Forgets every picture.
    static void Clear();
};

}  // namespace tarrow
