// What a skeleton can play: its animations, the events they fire and its skins; built in code, shared by
// copies.
#pragma once

#include "platform/animation/AnimationClip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// An event animations can fire. Each name has one description, so a listener can compare the event it
// receives with the one it looked up.
struct EventData {
    std::string name;
};

// One look of the skeleton: the attachment each listed part shows under it.
struct Skin {
    std::string name;
    std::map<std::string, std::string> attachments;  // part path -> attachment name
};

class SkeletonData {
public:
    // Adds an animation, and a description for each event name it fires that is not known yet.
    // A second animation of the same name is refused, since tracks may be playing the first.
    void AddAnimation(AnimationClip animation);
    void AddSkin(Skin skin);

    // Null when there is none of that name.
    const AnimationClip* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;

private:
    std::map<std::string, AnimationClip, std::less<>> animations_;
    std::map<std::string, EventData, std::less<>> events_;
    std::map<std::string, Skin, std::less<>> skins_;
};

}  // namespace engine
