/*
 * Keeps one table of sound clips by name for the whole process. Clips are shared, so one that is
 * replaced or cleared here lives on for whoever still holds it.
 */
#include "platform/audio/AudioClips.h"

#include "platform/log/Log.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Library() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    return clips;
}
}  // namespace

void AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        Log::Warning("an empty sound clip cannot be registered");
        return;
    }
    std::string name = clip->name();
    Library().insert_or_assign(std::move(name), std::move(clip));
}

std::shared_ptr<const AudioClip> AudioClips::Find(const std::string& name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : it->second;
}

void AudioClips::Clear() {
    Library().clear();
}

}  // namespace engine
