// The library of clips the game plays, found by name.
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine {

class AudioClips {
public:
    // Adds `clip` under its name; a clip already of that name is replaced.
    static void Register(std::shared_ptr<const AudioClip> clip);
    // The clip named exactly `name`, or null.
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
    static void Clear();
};

}  // namespace engine
