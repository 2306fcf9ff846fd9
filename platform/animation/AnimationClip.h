// A timed animation shared by the animator's states and the skeleton's tracks: parts it tweens, events it
// fires.
#pragma once

#include "platform/animation/Curve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cmath>
#include <concepts>
#include <string>
#include <vector>

namespace engine {

// The tweens of one part: a child transform found by path under the animated object ("" is the object).
// Position and angle move relative to where the part rests, so a placed or pooled object animates in place.
struct PartMotion {
    std::string part = {};
    Curve<Vector3> offset = {};  // added to the part's resting local position
    Curve<float> angle = {};     // degrees added to its resting local angle
    Curve<Vector3> scale = {};   // its local scale
    Curve<Color> color = {};     // the colour of the colour target bound to the part
    Curve<float> alpha = {};     // that target's alpha alone, its colour kept
};

// A named moment of a clip.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float duration = 1;  // seconds of one pass
    std::vector<PartMotion> motions;
    std::vector<AnimationEvent> events;  // in time order, within the duration

    // Where in the clip a playhead that has run `elapsed` seconds stands: wrapped when looping, else held
    // at the end.
    float LocalTime(float elapsed, bool loop) const;

    // Moves a playhead from `from` (excluded; negative before the first step) to `to` (included) and calls
    // `onEvent` for each event passed and `onPassEnd` at each end of the clip, in time order: every pass
    // when looping, the first pass only otherwise. Inline with the callers' own callables, as every
    // animation walks its clip each frame.
    template <class OnEvent, class OnPassEnd>
        requires std::invocable<OnEvent&, const AnimationEvent&> && std::invocable<OnPassEnd&>
    void Walk(float from, float to, bool loop, OnEvent&& onEvent, OnPassEnd&& onPassEnd) const {
        // A clip without length cannot loop: it ends as soon as it starts.
        bool loops = loop && duration > 0;
        int first = loops && from > 0 ? static_cast<int>(std::floor(from / duration)) : 0;
        int last = loops ? static_cast<int>(std::floor(to / duration)) : 0;
        for (int pass = first; pass <= last; ++pass) {
            float start = static_cast<float>(pass) * duration;
            for (const AnimationEvent& event : events) {
                float at = start + event.time;
                if (event.time <= duration && at > from && at <= to) onEvent(event);
            }
            float end = start + duration;
            if (end > from && end <= to) onPassEnd();
        }
    }
};

}  // namespace engine
