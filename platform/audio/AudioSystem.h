// The sound output: a real device through SDL2_mixer, or a silent backend that records what was played.
#pragma once

#include <string>

namespace engine {

class AudioSystem {
public:
    // With `device` false, or when the device cannot open (then `error` says why), the game runs silent.
    static bool Open(bool device, std::string* error);
    static void Close();
};

}  // namespace engine
