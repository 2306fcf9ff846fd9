// One animation set or queued on a track of an AnimationState, with notifications of its own.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Delegate.h"
#include "platform/animation/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    // Made by AnimationState; `animation` must outlive the entry.
    TrackEntry(const AnimationClip& animation, int trackIndex, bool loop)
        : loop(loop), animation_(&animation), trackIndex_(trackIndex) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    // Played again from its start at each end while set.
    bool loop;
    // Multiplies this entry's time.
    float timeScale = 1;

    const AnimationClip& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }
    // Seconds played since it started.
    float trackTime() const { return trackTime_; }
    // Queued: seconds after the previous entry's start at which it starts. Current: seconds left to wait.
    float delay() const { return delay_; }
    // It has played through at least once.
    bool IsComplete() const { return passes_ > 0; }

    // Each delegate is called before the state's delegate of the same name.
    // It became the current entry of its track.
    Delegate<TrackEntry&> Start;
    // It was replaced or cleared: it will not play again.
    Delegate<TrackEntry&> End;
    // It reached the end of its animation: at each pass when looping, once otherwise.
    Delegate<TrackEntry&> Complete;
    // Its animation passed one of its events.
    Delegate<TrackEntry&, const EventData&> Event;

private:
    friend class AnimationState;

    const AnimationClip* animation_;
    int trackIndex_;
    float trackTime_ = 0;
    float delay_ = 0;
    bool fresh_ = true;  // not advanced yet: its events at time 0 have yet to fire
    int passes_ = 0;
    // An empty entry blends the parts its predecessor moved back to their setup pose over its duration.
    AnimationClip empty_;
    const AnimationClip* mixFrom_ = nullptr;
    float mixFromTime_ = 0;
};

}  // namespace engine
