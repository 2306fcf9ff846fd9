// Plays a skeleton's animations on numbered tracks: set, queue, clear, and notifications of each entry.
#pragma once

#include "platform/animation/Delegate.h"
#include "platform/animation/PoseDriver.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/TrackEntry.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

// Notifications are delivered after the operation or update that caused them, so a handler may set,
// queue or clear animations itself. Entries returned stay valid at least until the next Update.
// Unknown names are logged and change nothing.
class AnimationState {
public:
    // Takes the skeleton's data and clears every track.
    void SetData(std::shared_ptr<const SkeletonData> data);
    // Null before SetData.
    const SkeletonData* data() const { return data_.get(); }

    // Plays `name` on `track` from its start at once: the current entry ends, the queue is dropped.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the last entry of `track`. A positive delay starts it that many seconds after
    // the previous entry starts; zero or less counts from the end of the previous entry's present pass
    // (its end when it plays once). On an empty track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Ends the track's animation and returns the parts it moved to their setup pose over `mixDuration`.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    // Ends the current entry and drops the queue; the parts keep their pose.
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing (or waiting to start) on `track`, or null.
    TrackEntry* GetCurrent(int track) const;

    // Advances every track by `seconds` times `timeScale`, then delivers the notifications.
    void Update(float seconds);
    // Poses the parts for every track, lowest first, so higher tracks win where they move the same part.
    void Apply(PoseDriver& pose, Transform& root) const;

    // Multiplies the time of every track.
    float timeScale = 1;
    // Notified for every entry, after the entry's own delegate of the same name (see TrackEntry).
    Delegate<TrackEntry&> Start;
    Delegate<TrackEntry&> End;
    Delegate<TrackEntry&> Complete;
    Delegate<TrackEntry&, const EventData&> Event;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    enum class Kind { Start, End, Complete, Event };
    struct Note {
        Kind kind;
        TrackEntry* entry;
        const EventData* event;
    };

    Track* TrackAt(int index);
    const AnimationClip* Lookup(const std::string& name) const;
    TrackEntry* Replace(Track& track, std::unique_ptr<TrackEntry> entry);
    void SetCurrent(Track& track, std::unique_ptr<TrackEntry> entry);
    void Clear(Track& track);
    void UpdateTrack(Track& track, float seconds);
    void Notify(Kind kind, TrackEntry& entry, const EventData* event = nullptr);
    void Deliver(const Note& note);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Note> notes_;
    // Entries that left their track wait here until the next Update, as notifications and callers may
    // still hold them.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    bool draining_ = false;
};

}  // namespace engine
