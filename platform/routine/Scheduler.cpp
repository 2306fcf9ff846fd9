/*
 * Drives coroutines from suspension to suspension. Start wraps a coroutine frame in a record and
 * runs it; when it awaits a Wait, that wait notes itself on the record, and ResumeDue later polls
 * it and resumes the routine. Resume hands an ended routine to Finish, which destroys the frame at
 * once but leaves the record marked in records_, so that loops over the list stay valid until
 * Compact drops it. Routines waiting for another routine are resumed directly from its end.
 */
#include "platform/routine/Scheduler.h"

#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
Scheduler* current = nullptr;
// Sums of frame steps drift by a few ulps; a wait that ends on a frame boundary must end on that frame.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

// ---- waits ----

Wait::~Wait() {
    // A wait that never suspended has no record, and the record may already point to a later wait,
    // which must stay.
    if (record_ && record_->wait == this) record_->wait = nullptr;
}

void Wait::await_suspend(Routine::Handle h) {
    record_ = h.promise().record;
    record_->wait = this;
    frameRegistered_ = Time::frameCount();
    nextFrame_ = IsNextFrame();
    ignoresFrameStamp_ = IgnoresFrameStamp();
    // Registering with the awaited routine lets its end resume this one in the same frame, without
    // waiting for a poll.
    if (uint64_t awaited = AwaitedRoutine()) Scheduler::Current().AddWaiter(awaited, *record_);
}

WaitForSeconds::WaitForSeconds(float seconds) : until_(Time::timeAsDouble() + seconds) {}
// With until_ at 0.5, a clock that has summed to 0.49999999 already counts as there, instead of
// costing one more frame.
bool WaitForSeconds::Ready() { return Time::timeAsDouble() + kTimeTolerance >= until_; }

WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds) : until_(Time::realtimeAsDouble() + seconds) {}
bool WaitForSecondsRealtime::Ready() { return Time::realtimeAsDouble() + kTimeTolerance >= until_; }

bool WaitForRoutine::await_ready() { return !Scheduler::Current().IsRunning(routine_); }
bool WaitForRoutine::Ready() { return !Scheduler::Current().IsRunning(routine_); }

// ---- scheduler ----

Scheduler::Scheduler() { current = this; }

Scheduler::~Scheduler() {
    // Frames go while records_ and current still stand: the waits inside them write to their
    // records as they are destroyed.
    for (auto& r : records_)
        if (!r->finished && r->handle) r->handle.destroy();
    if (current == this) current = nullptr;
}

Scheduler& Scheduler::Current() {
    ENGINE_ASSERT(current, "an Engine owns the scheduler; create one first");
    return *current;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    // From here the frame belongs to this function, so the refusal below has to destroy it by
    // hand.
    Routine::Handle handle = routine.Release();
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: object \"" + owner.gameObject().name + "\" is inactive");
        handle.destroy();
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->owner = &owner;
    record->handle = handle;
    // Must be set before the first Resume, since await_suspend finds the record through the
    // promise.
    handle.promise().record = record.get();
    RoutineRecord& r = *record;
    byId_[r.id] = &r;
    ++countByOwner_[&owner];
    records_.push_back(std::move(record));
    // The handle is non-empty even if the routine ends without suspending; IsRunning then reports
    // it as ended.
    RoutineHandle result{r.id};
    Resume(r);
    return result;
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return byId_.contains(handle.id); }

void Scheduler::AddWaiter(uint64_t awaited, RoutineRecord& waiter) { waitersOf_.emplace(awaited, waiter.id); }

void Scheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return;
    RoutineRecord& r = *it->second;
    if (r.running) {
        r.stopRequested = true;  // it is on the stack: destroy its frame once it suspends
        return;
    }
    Finish(r);
}

void Scheduler::StopAll(const Component& owner) {
    // An owner without live routines is spared the walk over all records.
    auto count = countByOwner_.find(&owner);
    if (count == countByOwner_.end()) return;
    for (auto& r : records_)
        if (r->owner == &owner && !r->finished) Stop({r->id});
}

void Scheduler::Resume(RoutineRecord& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    // Copied out now, as are the owner's name and the waiters below, because Finish destroys the
    // promise and erases the waiter entries.
    std::exception_ptr error = r.handle.promise().exception;
    if (!r.handle.done() && !r.stopRequested) return;
    std::string ownerName = r.owner->gameObject().name;
    const uint64_t id = r.id;
    std::vector<uint64_t> waiters = TakeWaitersOf(id);
    Finish(r);
    // After an exception the waiters are not resumed here; the next poll finds the routine ended
    // and lets them go on.
    if (error) {
        Log::Error("routine of \"" + ownerName + "\" threw an exception");
        std::rethrow_exception(error);
    }
    ResumeWaiters(id, waiters);
}

void Scheduler::Finish(RoutineRecord& r) {
    r.finished = true;
    anyFinished_ = true;
    // Unlisted before the frame is destroyed, so destructors running in it already see the routine
    // as ended.
    byId_.erase(r.id);
    // A routine stopped from outside leaves its waiters to the poll, which sees it ended.
    waitersOf_.erase(r.id);
    if (auto it = countByOwner_.find(r.owner); it != countByOwner_.end() && --it->second == 0)
        countByOwner_.erase(it);
    Routine::Handle h = r.handle;
    r.handle = {};
    h.destroy();  // destroys the pending wait too, which unregisters itself
}

std::vector<uint64_t> Scheduler::TakeWaitersOf(uint64_t id) {
    std::vector<uint64_t> waiters;
    auto [first, last] = waitersOf_.equal_range(id);
    for (auto it = first; it != last; ++it) waiters.push_back(it->second);
    waitersOf_.erase(first, last);
    return waiters;
}

void Scheduler::ResumeWaiters(uint64_t id, const std::vector<uint64_t>& waiters) {
    for (uint64_t waiterId : waiters) {
        auto found = byId_.find(waiterId);
        if (found == byId_.end()) continue;  // stopped meanwhile
        RoutineRecord& waiter = *found->second;
        // An earlier waiter's code may have changed this one's state, so it is resumed only if it
        // still sits on a wait for this very routine.
        if (!waiter.running && waiter.wait && waiter.wait->AwaitedRoutine() == id) Resume(waiter);
    }
}

// Inline: every pending routine is asked twice a frame.
inline bool Scheduler::Due(const RoutineRecord& r, bool nextFramePass, uint64_t frame) const {
    if (r.finished || r.running || !r.wait) return false;
    if (r.wait->nextFrame_ != nextFramePass) return false;
    // A wait made in frame 10 is first polled in frame 11, unless it ignores the stamp.
    if (!r.wait->ignoresFrameStamp_ && r.wait->frameRegistered_ >= frame) return false;
    return r.wait->Ready();
}

void Scheduler::ResumeDue() {
    // A routine may itself cause a nested pass; only the outermost one compacts, or the indices of
    // the outer loop would shift. The guard also does this when a routine's exception leaves the
    // pass.
    ++passDepth_;
    struct Leave {
        Scheduler& s;
        ~Leave() {
            if (--s.passDepth_ == 0) s.Compact();
        }
    } leave{*this};
    const uint64_t frame = Time::frameCount();  // a pass runs inside one frame
    for (bool nextFramePass : {true, false}) {
        // Routines started during this pass already ran to their first suspension: not again.
        const std::size_t count = records_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Resume may append to records_ and move its storage; the index and the separately
            // allocated record both survive that.
            RoutineRecord& r = *records_[i];
            if (Due(r, nextFramePass, frame)) Resume(r);
        }
    }
}

void Scheduler::Compact() {
    // Most frames end no routine: the list is left as it is.
    if (!anyFinished_) return;
    std::erase_if(records_, [](const auto& r) { return r->finished; });
    anyFinished_ = false;
}

}  // namespace engine
