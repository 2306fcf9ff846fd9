// Work handed to the game's main thread from anywhere: reports of device services that arrive on their
// own threads run in the frame loop, never beside it.
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    // Queues `work` for the frame loop; safe from any thread.
    static void Post(std::function<void()> work);
    // Runs what was queued before this call, in order; work queued meanwhile waits for the next frame.
    // Called by the frame loop only.
    static void RunPending();
    // Drops everything queued (a new engine starts with an empty queue).
    static void Clear();
};

}  // namespace engine
