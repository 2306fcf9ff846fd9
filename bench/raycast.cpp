// Cost of a nearest-hit Physics2D::Raycast against a bare b2World::RayCast over the same 80 boxes.
#include "core/GameLayers.h"
#include "platform/loop/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Ray {
    Vector2 origin, direction;
};

struct BoxPlacement {
    Vector2 center, size;
};

// A board of 7 by 11 tiles of 1.3 at pitch 1.34, and the two side walls and the floor: 80 boxes.
std::vector<BoxPlacement> Board() {
    std::vector<BoxPlacement> boxes;
    for (int row = 0; row < 11; ++row)
        for (int column = 0; column < 7; ++column)
            boxes.push_back({{-4.02f + 1.34f * column, -3.5f + 1.34f * row}, {1.3f, 1.3f}});
    boxes.push_back({{-4.97f, 2}, {0.5f, 20}});
    boxes.push_back({{4.97f, 2}, {0.5f, 20}});
    boxes.push_back({{0, -5.59f}, {10.5f, 0.5f}});
    return boxes;
}

// Shots from along the gun's line below the board, at angles the aiming allows.
std::vector<Ray> Shots() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-4.5f, 4.5f), angle(10, 170);
    std::vector<Ray> rays;
    for (int i = 0; i < 16; ++i) {
        float a = angle(random) * Mathf::Deg2Rad;
        rays.push_back({{x(random), -4.8f}, {std::cos(a), std::sin(a)}});
    }
    return rays;
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

// The plain nearest-hit callback a Box2D user would write.
class Nearest : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* hit, const b2Vec2& at, const b2Vec2& surface, float reached) override {
        fixture = hit;
        point = at;
        normal = surface;
        fraction = reached;
        return reached;
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
};

// Both worlds: the engine's, built from colliders, and a bare Box2D world with the same bodies made in
// the same order, so both broad-phase trees come out alike.
struct Setup {
    Engine engine;
    b2World bare{b2Vec2(0, 0)};
    std::vector<Ray> rays = Shots();
    LayerMask mask = tarrow::GameLayers::BallMask();

    Setup() {
        int tile = tarrow::GameLayers::Number(tarrow::GameLayers::kTile);
        for (const BoxPlacement& placed : Board()) {
            GameObject* object = NewGameObject("box");
            object->SetLayer(tile);
            object->transform().SetPosition({placed.center.x, placed.center.y, 0});
            object->AddComponent<BoxCollider2D>()->SetSize(placed.size);

            b2BodyDef def;
            def.position = ToB2(placed.center);
            b2PolygonShape box;
            box.SetAsBox(placed.size.x / 2, placed.size.y / 2, b2Vec2(0, 0), 0);
            bare.CreateBody(&def)->CreateFixture(&box, 0);
        }
        Physics2D::Raycast({0, 0}, {1, 0}, mask);  // the first query syncs the new colliders
    }

    Nearest BareCast(const Ray& ray) const {
        Nearest nearest;
        bare.RayCast(&nearest, ToB2(ray.origin),
                     ToB2(ray.origin + ray.direction * PhysicsWorld::maxCastLength));
        return nearest;
    }

    // Both casts must agree, or the comparison means nothing.
    bool Agree() const {
        for (const Ray& ray : rays) {
            RaycastHit2D ours = Physics2D::Raycast(ray.origin, ray.direction, mask);
            Nearest theirs = BareCast(ray);
            if (!ours || !theirs.fixture) return false;
            float theirDistance = theirs.fraction * PhysicsWorld::maxCastLength;
            if (std::fabs(ours.distance - theirDistance) > 1e-4f) return false;
        }
        return true;
    }
};

Setup* setup = nullptr;

void BM_Box2DRayCast(benchmark::State& state) {
    for (auto _ : state)
        for (const Ray& ray : setup->rays) benchmark::DoNotOptimize(setup->BareCast(ray));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(setup->rays.size()));
}
BENCHMARK(BM_Box2DRayCast);

void BM_Physics2DRaycast(benchmark::State& state) {
    for (auto _ : state)
        for (const Ray& ray : setup->rays)
            benchmark::DoNotOptimize(Physics2D::Raycast(ray.origin, ray.direction, setup->mask));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(setup->rays.size()));
}
BENCHMARK(BM_Physics2DRaycast);

// The console report, then the ratio of the two medians (or of single runs without repetitions), in CPU
// time: on a shared machine the wall time of either can swell by half with the load, the CPU time less.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatio() const {
        auto bare = times_.find("BM_Box2DRayCast"), ours = times_.find("BM_Physics2DRaycast");
        if (bare == times_.end() || ours == times_.end()) return;
        std::printf("Physics2D::Raycast / b2World::RayCast = %.3f in CPU time (target: at most 1.15)\n",
                    ours->second / bare->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto world = std::make_unique<Setup>();
    setup = world.get();
    if (!setup->Agree()) {
        std::fprintf(stderr, "Physics2D and Box2D disagree on a shot; the timings would not compare\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
