/*
 * Owns the game's subsystems and drives them frame by frame. The constructor resets the shared
 * state of time, input and the main-thread queue before it builds the physics, the scheduler and
 * the world, and the destructor takes them down with the world first. Frame() runs one pass in a
 * fixed order, and RunFrames and RunUntil repeat it until it reports a quit or their own limit is
 * reached.
 */
#include "platform/loop/Engine.h"

#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/loop/MainThread.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(const EngineOptions& options) : options_(options) {
    current = this;
    MainThread::Clear();
    Time::Reset();
    Input::Reset();
    Screen::SetAspect(options.display.aspect);
    Screen::SetWindowSize(options.display.width, options.display.height);  // the display corrects it once open
    std::string error;
    if (!options.headless) {
        display_ = Display::OpenWindow(options.display, &error);
    } else if (options.openDisplay) {
        display_ = Display::OpenHeadless(options.display, &error);
    }
    if (!error.empty()) startupError_ = error;
    // A run that cannot show itself is about to stop: no point waking the sound device.
    std::string audioError;
    if (!AudioSystem::Open(options.audio && startupError_.empty(), &audioError))
        Log::Warning(audioError + "; the game runs silent");
    physics_ = std::make_unique<PhysicsWorld>();
    scheduler_ = std::make_unique<Scheduler>();
    world_ = std::make_unique<World>();
    // Read last, so the time spent on setting up does not count towards the first frame.
    lastTicks_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
    // The world goes first, while the scheduler, physics, display and cache its objects may use
    // still exist.
    world_.reset();
    MainThread::Clear();  // nothing queued may run against a world that is gone
    scheduler_.reset();
    physics_.reset();
    display_.reset();
    cache_.reset();
    AudioSystem::Close();
    // An Engine created later may have taken the place, and its pointer must stay.
    if (current == this) current = nullptr;
}

RunCache& RunCache::Current() {
    return Engine::Current().cache();
}

Engine& Engine::Current() {
    ENGINE_ASSERT(current, "no Engine exists; create one first");
    return *current;
}

double Engine::NextFrameTime() {
    // Headless runs neither wait nor read the clock, so their frames have the same length on any
    // machine.
    if (options_.headless) return options_.fixedStep;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double seconds = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) / frequency;
    if (seconds < options_.minFrameTime) {
        // SDL_Delay takes whole milliseconds: with a minimum of 0.020 s and 0.0125 s gone, 7.5 is
        // cut to 7. The time is then measured again so that it includes the sleep.
        SDL_Delay(static_cast<uint32_t>((options_.minFrameTime - seconds) * 1000));
        seconds = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) / frequency;
    }
    lastTicks_ = SDL_GetPerformanceCounter();
    // After a stall of 2 s with a cap of 0.1 s, the game moves on by 0.1 s only.
    return std::min(seconds, options_.maxFrameTime);
}

bool Engine::Frame() {
    if (quit_) return false;
    Time::BeginFrame(NextFrameTime());
    // A quit seen here still lets this frame finish; the result at the end tells the caller to
    // stop.
    if (display_ && !display_->PumpEvents()) quit_ = true;
    Input::BeginFrame();
    MainThread::RunPending();  // services' reports, before any component looks at the state they change
    world_->RunStarts();
    world_->RunUpdates();
    Http::Pump();  // completes downloads before the routines that await them are resumed
    scheduler_->ResumeDue();
    world_->RunLateUpdates();
    if (display_ && !options_.headless) display_->Present();
    // Destroys and the scene switch come last, after the updates, routines and drawing of this
    // frame are done.
    world_->ProcessDestroys();
    world_->ProcessSceneSwitch();
    return !quit_;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && Frame(); ++i) {
    }
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so no frame runs when it already holds, and once
    // more after the last one.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!Frame()) return done();
    }
    return done();
}

}  // namespace engine
