// Frame time, game (scaled) time and real time, read once per frame as routines and components expect.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Game time runs at this rate: 1 normally, 5 under fast-forward, 0 when paused.
    static float timeScale;

    // Game seconds since start, at the beginning of this frame.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    // Game seconds of this frame (real seconds × timeScale).
    static float deltaTime() { return deltaTime_; }
    // Real seconds since start and of this frame; unaffected by the time scale.
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Frames begun since start; the first frame is 1.
    static uint64_t frameCount() { return frameCount_; }

    // Starts a new frame that took `realSeconds`; called by the frame loop only.
    static void BeginFrame(double realSeconds);
    // Back to the state of a fresh start.
    static void Reset();
    // Game time from zero at the normal rate, as at a fresh start; real time and the frame count run on,
    // as routines in flight are stamped with them.
    static void RestartGameTime();

private:
    static double time_;
    static double realtime_;
    static float deltaTime_;
    static float unscaledDeltaTime_;
    static uint64_t frameCount_;
};

}  // namespace engine
