/*
 * Advances the shared clocks: BeginFrame adds a frame's real length to real time and the scaled
 * length to game time.
 */
#include "platform/time/Time.h"

namespace engine {

float Time::timeScale = 1;
double Time::time_ = 0;
double Time::realtime_ = 0;
float Time::deltaTime_ = 0;
float Time::unscaledDeltaTime_ = 0;
uint64_t Time::frameCount_ = 0;

void Time::BeginFrame(double realSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    // A 0.02 s frame at scale 5 gives 0.1 game seconds; changing timeScale later affects the next
    // frame.
    deltaTime_ = static_cast<float>(realSeconds * timeScale);
    realtime_ += realSeconds;
    time_ += realSeconds * timeScale;
}

void Time::Reset() {
    timeScale = 1;
    time_ = realtime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    frameCount_ = 0;
}

void Time::RestartGameTime() {
    timeScale = 1;
    time_ = 0;
    deltaTime_ = 0;
}

}  // namespace engine
