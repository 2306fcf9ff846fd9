/*
 * Each track holds one current entry and a queue of followers. Calls that change a track, and
 * Update, move entries and playheads but only record in notes_ what happened; Drain runs the
 * handlers afterwards, once the tracks are consistent again. Entries that leave a track move to
 * retired_, since notes and callers may still hold their addresses, and the next Update made
 * outside a handler frees them. Apply changes no playback state: it poses from the times Update
 * left, so it belongs after Update.
 */
#include "platform/animation/AnimationState.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr int kMaxTracks = 16;
// Queued entries that last no time could hand over without end; one update follows at most this many.
constexpr int kMaxSwitchesPerUpdate = 8;
// Gives an empty entry a clip to be constructed with, before it can point to the one it carries
// itself.
const AnimationClip kPlaceholder;

// Where the entry's present pass ends, in its own time: the point a zero delay counts from.
float PassEnd(const TrackEntry& entry) {
    float duration = entry.animation().duration;
    float played = entry.trackTime();
    // A clip without length has no pass to finish, and the division below would be by zero.
    if (duration <= 0) return played;
    // A looping 2 s clip that has played 5 s gives 2 * (1 + 2) = 6, the end of its third pass.
    if (entry.loop) return duration * (1 + std::floor(played / duration));
    return std::max(duration, played);
}
}  // namespace

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // The entries' clips were looked up in data_, so the tracks give them up before it is
    // replaced.
    ClearTracks();
    data_ = std::move(data);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    Track* t = TrackAt(track);
    const AnimationClip* animation = t ? Lookup(name) : nullptr;
    if (!animation) return nullptr;
    return Replace(*t, std::make_unique<TrackEntry>(*animation, track, loop));
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = TrackAt(track);
    const AnimationClip* animation = t ? Lookup(name) : nullptr;
    if (!animation) return nullptr;
    auto entry = std::make_unique<TrackEntry>(*animation, track, loop);
    TrackEntry* added = entry.get();
    const TrackEntry* previous = t->queue.empty() ? t->current.get() : t->queue.back().get();
    if (!previous) {
        // With nothing to follow, the entry becomes current at once, where GetCurrent finds it,
        // and UpdateTrack counts its delay down.
        entry->delay_ = std::max(delay, 0.f);
        SetCurrent(*t, std::move(entry));
        Drain();
        return added;
    }
    // The stored delay is a point on the previous entry's playhead, not a countdown. If that
    // entry's pass ends at 6 s, a delay of -0.5 stores 5.5, while a delay of 3 stores 3 even if
    // the playhead is already past it.
    entry->delay_ = delay > 0 ? delay : std::max(PassEnd(*previous) + delay, 0.f);
    t->queue.push_back(std::move(entry));
    return added;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    Track* t = TrackAt(track);
    if (!t) return nullptr;
    auto entry = std::make_unique<TrackEntry>(kPlaceholder, track, false);
    entry->empty_.name = "<empty>";
    entry->empty_.duration = std::max(mixDuration, 0.f);
    // Pointing at its own clip is what marks an entry as empty; Apply and the check below test for
    // exactly this.
    entry->animation_ = &entry->empty_;
    // Blend out what the track shows now; a track already going empty keeps blending out the same parts.
    if (const TrackEntry* from = t->current.get(); from && from->delay_ <= 0) {
        bool fromEmpty = from->animation_ == &from->empty_;
        entry->mixFrom_ = fromEmpty ? from->mixFrom_ : from->animation_;
        // The old clip's time is fixed here, so the blend starts from a still pose and not from a
        // moving one.
        entry->mixFromTime_ =
            fromEmpty ? from->mixFromTime_ : from->animation_->LocalTime(from->trackTime_, from->loop);
    }
    return Replace(*t, std::move(entry));
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Clear(tracks_[track]);
    Drain();
}

void AnimationState::ClearTracks() {
    for (Track& track : tracks_) Clear(track);
    Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current.get();
}

void AnimationState::Update(float seconds) {
    // During a delivery the remaining notes still point to retired entries, so an Update called by
    // a handler must not free them.
    if (!draining_) retired_.clear();
    // No handler runs inside this loop, so tracks_ cannot grow and move while it is walked.
    for (Track& track : tracks_) UpdateTrack(track, seconds * timeScale);
    Drain();
}

void AnimationState::Apply(PoseDriver& pose, Transform& root) const {
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (!entry || entry->delay_ > 0) continue;
        if (entry->animation_ != &entry->empty_) {
            pose.Apply(root, *entry->animation_,
                       entry->animation_->LocalTime(entry->trackTime_, entry->loop));
        } else if (entry->mixFrom_) {
            // The parts stay at their setup pose once blended there, until the track plays again.
            float mix = entry->empty_.duration;
            // With a mix of 0.5 s, 0.1 s in gives a weight of 0.8. Past the end it stays 0, and a
            // mix of 0 starts there.
            float weight = mix > 0 ? std::max(0.f, 1 - entry->trackTime_ / mix) : 0;
            pose.Apply(root, *entry->mixFrom_, entry->mixFromTime_, weight);
        }
    }
}

AnimationState::Track* AnimationState::TrackAt(int index) {
    if (index < 0 || index >= kMaxTracks) {
        Log::Warning("skeleton track " + std::to_string(index) + " is out of range (0 to " +
                     std::to_string(kMaxTracks - 1) + ")");
        return nullptr;
    }
    // Growing may move the tracks in memory, so callers finish with the returned pointer before
    // Drain, whose handlers may ask for a higher track.
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
    return &tracks_[index];
}

const AnimationClip* AnimationState::Lookup(const std::string& name) const {
    const AnimationClip* animation = data_ ? data_->FindAnimation(name) : nullptr;
    if (!animation) Log::Warning("skeleton has no animation '" + name + "'; nothing changes");
    return animation;
}

TrackEntry* AnimationState::Replace(Track& track, std::unique_ptr<TrackEntry> entry) {
    TrackEntry* added = entry.get();
    for (auto& queued : track.queue) retired_.push_back(std::move(queued));
    track.queue.clear();
    SetCurrent(track, std::move(entry));
    Drain();
    return added;
}

void AnimationState::SetCurrent(Track& track, std::unique_ptr<TrackEntry> entry) {
    if (track.current) {
        Notify(Kind::End, *track.current);
        // Retired and not destroyed, as the End note just recorded refers to it.
        retired_.push_back(std::move(track.current));
    }
    track.current = std::move(entry);
    Notify(Kind::Start, *track.current);
}

void AnimationState::Clear(Track& track) {
    for (auto& queued : track.queue) retired_.push_back(std::move(queued));
    track.queue.clear();
    if (!track.current) return;
    Notify(Kind::End, *track.current);
    retired_.push_back(std::move(track.current));
}

void AnimationState::UpdateTrack(Track& track, float seconds) {
    TrackEntry* waiting = track.current.get();
    if (!waiting) return;
    float time = seconds * waiting->timeScale;
    if (waiting->delay_ > 0) {
        waiting->delay_ -= time;
        if (waiting->delay_ > 0) return;
        // The part of the step beyond the delay is played: a delay of 0.1 and a step of 0.25 leave
        // 0.15.
        time = -waiting->delay_;
        waiting->delay_ = 0;
    }
    for (int switches = 0; switches <= kMaxSwitchesPerUpdate; ++switches) {
        TrackEntry& entry = *track.current;
        TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
        // Walk leaves out its starting point, so a first step from 0 would miss events at time 0.
        float from = entry.fresh_ ? -1.f : entry.trackTime_;
        float to = entry.trackTime_ + time;
        bool handsOver = next && to >= next->delay_;
        // The hand-over point may already lie behind the playhead, which must not run backwards.
        float stop = handsOver ? std::max(next->delay_, entry.trackTime_) : to;
        entry.animation_->Walk(
            from, stop, entry.loop,
            [&](const AnimationEvent& event) {
                // An event the skeleton's data does not define is passed over without a note.
                if (const EventData* data = data_->FindEvent(event.name)) Notify(Kind::Event, entry, data);
            },
            [&] {
                // Counted now but delivered later: when one update completes three passes, the
                // first Complete handler already finds all three counted.
                ++entry.passes_;
                Notify(Kind::Complete, entry);
            });
        entry.trackTime_ = stop;
        entry.fresh_ = false;
        if (!handsOver) return;
        // Turns the unused track time back into unscaled seconds, as the next entry has its own
        // timeScale. At timeScale 2, running to 1.4 with a stop at 1.0 leaves 0.2 s. A timeScale
        // of 0 has nothing to pass on.
        float secondsLeft = entry.timeScale > 0 ? (to - stop) / entry.timeScale : 0;
        std::unique_ptr<TrackEntry> promoted = std::move(track.queue.front());
        track.queue.pop_front();
        // This delay was measured on the previous entry; left positive, it would be waited out
        // again and Apply would skip the entry.
        promoted->delay_ = 0;
        time = secondsLeft * promoted->timeScale;
        SetCurrent(track, std::move(promoted));
    }
}

void AnimationState::Notify(Kind kind, TrackEntry& entry, const EventData* event) {
    notes_.push_back({kind, &entry, event});
}

void AnimationState::Deliver(const Note& note) {
    TrackEntry& entry = *note.entry;
    switch (note.kind) {
        case Kind::Start:
            entry.Start.Invoke(entry);
            Start.Invoke(entry);
            break;
        case Kind::End:
            entry.End.Invoke(entry);
            End.Invoke(entry);
            break;
        case Kind::Complete:
            entry.Complete.Invoke(entry);
            Complete.Invoke(entry);
            break;
        case Kind::Event:
            entry.Event.Invoke(entry, *note.event);
            Event.Invoke(entry, *note.event);
            break;
    }
}

void AnimationState::Drain() {
    // A call made by a handler returns here; the loop already running delivers its notes.
    if (draining_) return;
    draining_ = true;
    // Handlers may add notes while these are delivered; they are delivered in the same pass.
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        // Copied, because a handler that adds notes may make notes_ reallocate.
        Note note = notes_[i];
        Deliver(note);
    }
    notes_.clear();
    draining_ = false;
}

}  // namespace engine
