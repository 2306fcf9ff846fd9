// The cost of play itself: a full board with many balls in flight, and how fast a level plays headless.
#include "app/Bot.h"
#include "app/ScriptDriver.h"
#include "app/ScriptState.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

using namespace tarrow;

namespace {

// Swallows what the driver prints.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// The game as the program starts it, headless: the driver is made after the play view, as the program
// does, so that it hears the level's events on the play view's bus.
struct Game {
    NullBuffer sink;
    std::ostream quiet{&sink};
    engine::Engine engine;
    std::optional<ScriptDriver> driver;

    Game() {
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        engine::Random::Seed(1);
        OpenPlayView(engine);
        driver.emplace(engine, quiet);
    }
};

// Every cell of the game's grid, from the entry row down to the lowest row a tile may reach, holds a tile
// too strong to break, so the balls never run out of targets.
void FillBoard(MapLevel& map) {
    const ParamTile& look = LevelController::Instance()->dataTile.listParamTile[0];
    const auto rowY = [&](int row) { return map.PositionNode(Node(0, map.indexRowMap - row)).y; };
    const float halfPitch = (rowY(0) - rowY(1)) / 2;
    for (int row = 0; rowY(row) - halfPitch >= PlayField::kBottom; ++row) {
        for (int column = 0; column < MapLevel::kColumns; ++column) {
            Node node(column, map.indexRowMap - row);
            if (map.dictionaryMap.contains(node)) continue;
            engine::GameObject* object =
                ObjectPools::Instance()->GetPooledObject(ObjectPools::SlotTile, map.PositionNode(node), 0);
            object->GetComponent<Tile>()->Init(look, 1000000, 0, node, &map.transform());
            map.dictionaryMap[node] = object;
        }
    }
}

// A ball leaving the gun, as in play, upward in a direction that differs from ball to ball.
void Launch(Weapon& ball, int index) {
    ball.transform().SetPosition({Player::Instance()->transform().position().x, PlayField::kGunY, 0});
    const float x = -0.8f + 1.6f * static_cast<float>(index % 31) / 31.f;
    ball.InitMoving({x, 1});
    ball.isMoving = true;
}

void BM_FullBoardFrame(benchmark::State& state) {
    Game game;
    // Level 1 opens on its touch-to-start guide: put away as a player does, the board is at rest.
    if (!game.driver->StartLevel(1) || !game.driver->DismissGuide() || !game.driver->WaitAim()) {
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
    // A landed ball leaves the gun again inside the timing, as the next volley's would.
    double flying = 0, relaunched = 0;
    for (auto _ : state) {
        game.engine.Frame();
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (balls[i]->isMoving) continue;
            Launch(*balls[i], static_cast<int>(i + state.iterations()));
            ++relaunched;
        }
    }
    for (Weapon* ball : balls) flying += ball->isMoving;
    state.counters["balls_flying"] = flying;
    state.counters["relaunched_per_frame"] = benchmark::Counter(relaunched, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullBoardFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same board as the typical Box2D program would play it: every ball a bullet body bouncing off static
// boxes for the tiles and the walls, stepped at 1/60 s with 8 velocity and 3 position iterations. Balls do
// not touch each other, as in the game; a ball that reaches the floor leaves the gun again.
void BM_Box2DBodiesFrame(benchmark::State& state) {
    Game game;
    if (!game.driver->StartLevel(1) || !game.driver->DismissGuide() || !game.driver->WaitAim()) {
        state.SkipWithError("level 1 cannot be started");
        return;
    }
    MapLevel& map = *MapLevel::Instance();
    FillBoard(map);
    constexpr float kSpeed = 15, kRadius = 0.1f, kWall = 0.5f;
    b2World world(b2Vec2(0, 0));
    const auto addBox = [&](float x, float y, float halfWidth, float halfHeight) {
        b2BodyDef def;
        def.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0;
        fixture.filter.categoryBits = 1;
        world.CreateBody(&def)->CreateFixture(&fixture);
    };
    for (const auto& [node, tile] : map.dictionaryMap) {
        const engine::Vector3 at = tile->transform().position();
        addBox(at.x, at.y, map.sizeTile / 2, map.sizeTile / 2);
    }
    const float middleY = (PlayField::kTop + PlayField::kFloor) / 2, halfHeight = PlayField::kTop - middleY + kWall;
    addBox(PlayField::kLeft - kWall, middleY, kWall, halfHeight);
    addBox(PlayField::kRight + kWall, middleY, kWall, halfHeight);
    addBox(0, PlayField::kTop + kWall, PlayField::kRight + kWall, kWall);
    addBox(0, PlayField::kFloor - kWall, PlayField::kRight + kWall, kWall);

    const float gunX = Player::Instance()->transform().position().x;
    const auto launch = [&](b2Body& ball, int index) {
        const float x = -0.8f + 1.6f * static_cast<float>(index % 31) / 31.f;
        b2Vec2 direction(x, 1);
        direction.Normalize();
        ball.SetTransform(b2Vec2(gunX, PlayField::kGunY + 2 * kRadius), 0);
        ball.SetLinearVelocity(kSpeed * direction);
    };
    std::vector<b2Body*> balls;
    for (int i = 0; i < state.range(0); ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        b2Body* ball = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0;
        fixture.restitution = 1;
        fixture.filter.categoryBits = 2;
        fixture.filter.maskBits = 1;
        ball->CreateFixture(&fixture);
        launch(*ball, i);
        balls.push_back(ball);
    }
    double relaunched = 0;
    for (auto _ : state) {
        world.Step(1.f / 60, 8, 3);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (balls[i]->GetPosition().y > PlayField::kGunY + kRadius) continue;
            launch(*balls[i], static_cast<int>(i + state.iterations()));
            ++relaunched;
        }
    }
    state.counters["balls_flying"] = static_cast<double>(balls.size());
    state.counters["relaunched_per_frame"] = benchmark::Counter(relaunched, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Box2DBodiesFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Fails the benchmark when a level of `summaries` did not end by itself: the driver missed its end.
bool AllEnded(benchmark::State& state, const std::vector<LevelSummary>& summaries) {
    for (const LevelSummary& s : summaries) {
        if (s.turnsNeverEnded == 0) continue;
        state.SkipWithError(("level " + std::to_string(s.level) + " ended by time-out").c_str());
        return false;
    }
    if (ScriptDriver::LevelEnded()) return true;
    state.SkipWithError("the last level ended by time-out");
    return false;
}

// Levels won and game seconds played per run, and game seconds per wall second of the timing.
void ReportPlay(benchmark::State& state, double won, double gameSeconds) {
    state.counters["levels_won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

// Game seconds played per wall second while the bot plays levels 1 to 3 once each, the start left out.
void BM_HeadlessLevelSpeed(benchmark::State& state, const char* bot) {
    double gameSeconds = 0, won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        Bot player(*game->driver, bot);
        std::vector<LevelSummary> summaries;
        state.ResumeTiming();
        player.Simulate(1, 3, 1, summaries);
        state.PauseTiming();
        for (const LevelSummary& s : summaries) {
            won += s.wins;
            gameSeconds += s.gameSeconds;
        }
        if (!AllEnded(state, summaries)) return;
        game.reset();
        state.ResumeTiming();
    }
    ReportPlay(state, won, gameSeconds);
}
BENCHMARK_CAPTURE(BM_HeadlessLevelSpeed, aim, "aim")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_HeadlessLevelSpeed, lowest, "lowest")->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole `--simulate` of levels 1 to 10 as the program runs it: the engine's start, the play view, the aim
// bot's play and the teardown, all inside the timing.
void BM_SimulateRun(benchmark::State& state) {
    double gameSeconds = 0, won = 0;
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        Bot player(*game->driver, "aim");
        std::vector<LevelSummary> summaries;
        player.Simulate(1, 10, 1, summaries);
        for (const LevelSummary& s : summaries) {
            won += s.wins;
            gameSeconds += s.gameSeconds;
        }
        if (!AllEnded(state, summaries)) return;
        game.reset();
    }
    ReportPlay(state, won, gameSeconds);
}
BENCHMARK(BM_SimulateRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// One UI hit test of an aiming frame in level 1, at the finger five units above the gun (on no control,
// as nearly every aiming frame asks) or on the pause button (the walk in drawing order).
void BM_AimingHitTest(benchmark::State& state, bool onButton) {
    Game game;
    game.driver->StartLevel(1);
    game.driver->DismissGuide();
    game.driver->WaitAim();
    engine::Vector2 at;
    if (onButton) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == "ButtonPause") at = ControlCentre(b->gameObject());
    } else {
        const engine::Vector3 gun = Player::Instance()->Gun->transform().position();
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({gun.x, gun.y + 5, 0});
        at = {p.x, p.y};
    }
    const std::vector<engine::RaycastResult> first = engine::EventSystem::RaycastAll(at);
    const bool right = onButton ? !first.empty() && first.front().gameObject->name == "ButtonPause" : first.empty();
    if (!right) {
        state.SkipWithError(onButton ? "the pause button is not on top at its centre" : "the field point hits a control");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::EventSystem::RaycastAll(at));
    state.counters["hits"] = static_cast<double>(first.size());
}
BENCHMARK_CAPTURE(BM_AimingHitTest, field, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AimingHitTest, button, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
