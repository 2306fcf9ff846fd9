// The frame loop and everything it drives: the world, routines, time, input, display, audio and physics.
#pragma once

#include "platform/loop/RunCache.h"
#include "platform/render/Display.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;
class Scheduler;
class PhysicsWorld;

struct EngineOptions {
    bool headless = true;
    // Headless frames advance by this much real (and so game) time, as fast as the CPU allows.
    double fixedStep = 1.0 / 60.0;
    // The window's frame time is measured, but never taken above this.
    double maxFrameTime = 0.1;
    // A window without vsync waits out the rest of this, so it does not spin a core for nothing.
    double minFrameTime = 1.0 / 60.0;
    bool audio = false;  // open a sound device (windowed runs); off: the silent backend records clips
    DisplayOptions display;
    bool openDisplay = false;  // headless: create the off-screen display (for screenshots)
};

class Engine {
public:
    // Sets up every subsystem. When the display cannot open, startupError() says why and what to do, and
    // the engine runs without one; the caller decides whether to go on.
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();

    // One frame: input → Start → Update → routines → LateUpdate → draw → destroys → scene switch.
    // False once the window has been closed or Quit was asked.
    bool Frame();
    // Runs `count` frames, or fewer if the loop is asked to stop.
    void RunFrames(int count);
    // Runs frames until `done` holds (checked before each frame) or `maxFrames` have run; true if it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void Quit() { quit_ = true; }

    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Display* display() { return display_.get(); }
    RunCache& cache() { return *cache_; }
    const EngineOptions& options() const { return options_; }
    // Set when a subsystem could not open; one line naming the cause and what to do.
    const std::string& startupError() const { return startupError_; }

private:
    double NextFrameTime();

    EngineOptions options_;
    std::string startupError_;
    std::unique_ptr<RunCache> cache_ = std::make_unique<RunCache>();  // goes after the world, which uses it
    std::unique_ptr<Display> display_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<World> world_;  // last: its objects go before the services they use
    uint64_t lastTicks_ = 0;
    bool quit_ = false;
};

}  // namespace engine
