// The level map's frame while the camera glides: the frame loop with the world-space canvas following the
// camera, and the same frame with its draw list built as the screen would draw it.
#include "level_play/GameLevel.h"
#include "meta/CameraMoving.h"
#include "meta/GameMap.h"
#include "platform/clock/Clock.h"
#include "platform/loop/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace tarrow;

namespace {

// The play scene on its map, the camera in the middle of the map.
struct MapView {
    engine::Engine engine;

    MapView() {
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        GameLevel::levelStart = 0;
        GameLevel::playAtOnce = false;
        GameMap::SetDayDailyBonuses(engine::Clock::Now());  // today's wheel used: the map alone is timed
        OpenStartScene(engine);
        EnterPlayScene(engine);
        engine.RunFrames(2);
    }
    // Keeps the camera gliding: a fresh push whenever it has slowed or reached an end of the band.
    static void KeepGliding() {
        CameraMoving& camera = *CameraMoving::Instance();
        const float y = camera.transform().position().y;
        if (std::abs(camera.speed) < 2 || y <= camera.Ymin || y >= camera.Ymax) {
            camera.ChangePosition((camera.Ymin + camera.Ymax) / 2);
            camera.speed = (y > (camera.Ymin + camera.Ymax) / 2) ? -8 : 8;
        }
    }
};

void BM_MapFrameGliding(benchmark::State& state) {
    MapView view;
    for (auto _ : state) {
        MapView::KeepGliding();
        view.engine.Frame();
    }
}
BENCHMARK(BM_MapFrameGliding)->Unit(benchmark::kMicrosecond);

void BM_MapFrameGlidingWithItsDrawList(benchmark::State& state) {
    MapView view;
    engine::DrawList list;
    for (auto _ : state) {
        MapView::KeepGliding();
        view.engine.Frame();
        list.Clear();
        engine::FrameBuilder::Build(list, engine::Screen::size());
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_MapFrameGlidingWithItsDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
