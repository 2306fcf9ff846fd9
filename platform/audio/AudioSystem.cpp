#include "platform/audio/AudioSystem.h"

namespace engine {

bool AudioSystem::Open(bool, std::string*) { return true; }
void AudioSystem::Close() {}

}  // namespace engine
