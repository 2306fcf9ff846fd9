/*
 * Stores animations, events and skins in maps by name, all read through one lookup that gives null
 * for an unknown name. Map nodes stay put, so pointers handed out remain valid while more is
 * added.
 */
#include "platform/animation/SkeletonData.h"

#include "platform/log/Log.h"

namespace engine {
namespace {
template <class T>
const T* Find(const std::map<std::string, T, std::less<>>& map, std::string_view name) {
    // The maps' std::less<> compares a string_view with the keys directly, so no string is built
    // for a lookup.
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void SkeletonData::AddAnimation(AnimationClip animation) {
    for (const AnimationEvent& event : animation.events)
        events_.try_emplace(event.name, EventData{event.name});
    std::string name = animation.name;
    if (!animations_.try_emplace(name, std::move(animation)).second)
        Log::Warning("skeleton animation '" + name + "' is defined twice; the first one stays");
}

void SkeletonData::AddSkin(Skin skin) {
    std::string name = skin.name;
    // A known name has its skin assigned in place, so pointers from FindSkin then show the new
    // one.
    skins_.insert_or_assign(name, std::move(skin));
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
    return Find(animations_, name);
}
const EventData* SkeletonData::FindEvent(std::string_view name) const {
    return Find(events_, name);
}
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    return Find(skins_, name);
}

}  // namespace engine
