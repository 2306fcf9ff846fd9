#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::LocalTime(float elapsed, bool loop) const {
    if (duration <= 0 || elapsed <= 0) return 0;
    return loop ? std::fmod(elapsed, duration) : std::min(elapsed, duration);
}

void AnimationClip::Walk(float from, float to, bool loop,
                         const std::function<void(const AnimationEvent&)>& onEvent,
                         const std::function<void()>& onPassEnd) const {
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
        if (end > from && end <= to && onPassEnd) onPassEnd();
    }
}

}  // namespace engine
