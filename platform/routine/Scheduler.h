// Runs the routines of all components: starts them, resumes them once their wait is over, stops them.
#pragma once

#include "platform/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

struct RoutineRecord {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    Wait* wait = nullptr;  // the suspension it sits on; cleared by the wait's destructor
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running engine.
    static Scheduler& Current();

    // Runs `routine` up to its first suspension; an inactive owner cannot start one (empty handle).
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends the routine; its frame and pending wait are destroyed, so it never resumes.
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // `waiter` sits on a wait for routine `awaited`: the end of that routine resumes it at once.
    void AddWaiter(uint64_t awaited, RoutineRecord& waiter);

    // One frame's resumption: waits for the next frame first, then those whose condition holds,
    // each group in the order the routines were started. An exception from a routine is rethrown.
    void ResumeDue();

    std::size_t RunningCount() const { return byId_.size(); }

private:
    void Resume(RoutineRecord& record);
    void Finish(RoutineRecord& record);
    std::vector<uint64_t> TakeWaitersOf(uint64_t id);
    void ResumeWaiters(uint64_t id, const std::vector<uint64_t>& waiters);
    bool Due(const RoutineRecord& record, bool nextFramePass, uint64_t frame) const;
    void Compact();

    std::vector<std::unique_ptr<RoutineRecord>> records_;  // in start order
    std::unordered_map<uint64_t, RoutineRecord*> byId_;
    std::unordered_map<const Component*, int> countByOwner_;
    std::unordered_multimap<uint64_t, uint64_t> waitersOf_;  // awaited routine → waiting routine
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool anyFinished_ = false;  // records_ holds finished routines to drop
};

}  // namespace engine
