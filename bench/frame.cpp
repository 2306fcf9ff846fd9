// Per-frame cost of the frame loop itself: many updating components, many waiting routines.
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1; }
};

class Sleeper : public Component {
public:
    Routine Sleep() {
        while (true) co_await WaitForSeconds(1000);
    }
};

// 10,000 components on 1,000 objects, every one of them updated each frame.
void BM_Frame10000Components(benchmark::State& state) {
    Engine engine;
    for (int o = 0; o < 1000; ++o) {
        GameObject* go = NewGameObject("o");
        for (int c = 0; c < 10; ++c) go->AddComponent<Spinner>();
    }
    engine.RunFrames(1);
    for (auto _ : state) engine.Frame();
    state.counters["components"] = static_cast<double>(engine.world().componentCount());
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

// 1,000 routines waiting on game time: the cost of polling them each frame.
void BM_Frame1000WaitingRoutines(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto* s = NewGameObject("s")->AddComponent<Sleeper>();
        s->StartCoroutine(s->Sleep());
    }
    engine.RunFrames(1);
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_Frame1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// The empty loop, for reference.
void BM_FrameEmpty(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
