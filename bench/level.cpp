// The cost of play itself: a full board with many balls in flight, and how fast a level plays headless.
#include "app/Bot.h"
#include "app/ScriptDriver.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "scenes/Scenes.h"
#include "shooting/Weapon.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <vector>

using namespace tarrow;

namespace {

// Swallows what the driver prints.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// The game as the program starts it, headless.
struct Game {
    NullBuffer sink;
    std::ostream quiet{&sink};
    engine::Engine engine;
    ScriptDriver driver{engine, quiet};

    Game() {
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        engine::Random::Seed(1);
        OpenPlayView(engine);
    }
};

// Every cell of 7 columns × 8 rows holds a tile too strong to break, so the balls never run out of targets.
void FillBoard(MapLevel& map) {
    const ParamTile& look = LevelController::Instance()->dataTile.listParamTile[0];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 7; ++column) {
            Node node(column, map.indexRowMap - 1 - row);
            if (map.dictionaryMap.contains(node)) continue;
            engine::GameObject* object =
                ObjectPools::Instance()->GetPooledObject(ObjectPools::SlotTile, map.PositionNode(node), 0);
            object->GetComponent<Tile>()->Init(look.spriteTile, look.spirteTile_Hit, look.color32, 1000000, 0,
                                               node, &map.transform());
            map.dictionaryMap[node] = object;
        }
    }
}

// A ball from the gun's line in a steep upward direction that differs from ball to ball.
void Launch(Weapon& ball, int index) {
    ball.transform().SetPosition({-3.5f + 7.f * static_cast<float>(index % 97) / 97.f, PlayField::kGunY, 0});
    const float x = -0.8f + 1.6f * static_cast<float>(index % 31) / 31.f;
    ball.InitMoving({x, 1});
    ball.isMoving = true;
}

void BM_FullBoardFrame(benchmark::State& state) {
    Game game;
    // Level 1 opens on its touch-to-start guide: put away as a player does, the board is at rest.
    if (!game.driver.StartLevel(1) || !game.driver.DismissGuide() || !game.driver.WaitAim()) {
        state.SkipWithError("level 1 cannot be started");
        return;
    }
    FillBoard(*MapLevel::Instance());
    // These balls belong to no turn: their landings must not end one and move the board.
    EventFramework::EventDispatcher::Instance()->_listeners.erase(
        EventFramework::EventID::OnCollisionPlatform);
    std::vector<Weapon*> balls;
    for (int i = 0; i < state.range(0); ++i) {
        auto* ball = ObjectPools::Instance()
                         ->GetPooledObject(ObjectPools::SlotWeapon, {0, PlayField::kGunY, 0}, 0)
                         ->GetComponent<Weapon>();
        ball->Init();
        Launch(*ball, i);
        balls.push_back(ball);
    }
    for (auto _ : state) {
        game.engine.Frame();
        state.PauseTiming();
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (!balls[i]->isMoving) Launch(*balls[i], static_cast<int>(i + state.iterations()));
        state.ResumeTiming();
    }
    int flying = 0;
    for (Weapon* ball : balls) flying += ball->isMoving;
    state.counters["balls_flying"] = flying;
}
BENCHMARK(BM_FullBoardFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Game seconds played per wall second while the bot plays levels 1 to 3 once each.
void BM_HeadlessLevelSpeed(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        Bot bot(game->driver, "lowest");
        std::vector<LevelSummary> summaries;
        const double start = engine::Time::timeAsDouble();
        state.ResumeTiming();
        bot.Simulate(1, 3, 1, summaries);
        state.PauseTiming();
        gameSeconds += engine::Time::timeAsDouble() - start;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessLevelSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
