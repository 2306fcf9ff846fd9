// Per-frame cost of following the remote settings: no address, an open stream at rest on the local
// services server, and servers that flood the stream or never answer.
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/net/RealtimeDatabase.h"
#include "support/LocalServices.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace engine;

namespace {

// Frames, each moving the subscription to `address` on, as FirebaseManager does.
void RunFrames(benchmark::State& state, const std::string& address) {
    Log::SetSink([](Log::Level, std::string_view) {});  // a flood's drops are logged, not measured
    Engine engine;
    std::unique_ptr<RealtimeDatabase> database;
    if (!address.empty()) {
        database = std::make_unique<RealtimeDatabase>(address);
        database->Subscribe("game_config/android", [](const nlohmann::json&) {});
    }
    for (int i = 0; i < 100; ++i) engine.Frame();  // past the opening
    double worst = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Frame();
        if (database) database->Update();
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_us"] = worst;  // the longest single frame: no frame may wait on the network
}

void BM_FrameNoAddress(benchmark::State& state) { RunFrames(state, ""); }
BENCHMARK(BM_FrameNoAddress)->Unit(benchmark::kMicrosecond);

void BM_FrameStreamAtRest(benchmark::State& state) {
    LocalServices services;
    RunFrames(state, services.Url());
}
BENCHMARK(BM_FrameStreamAtRest)->Unit(benchmark::kMicrosecond);

void BM_FrameServerFloods(benchmark::State& state) {
    TestServer server({{"/game_config/android.json",
                        {TestServer::Kind::Endless, "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n"}}});
    RunFrames(state, server.Url(""));
}
BENCHMARK(BM_FrameServerFloods)->Unit(benchmark::kMicrosecond);

void BM_FrameServerSilent(benchmark::State& state) {
    TestServer server({{"/game_config/android.json", {TestServer::Kind::Silent, ""}}});
    RunFrames(state, server.Url(""));
}
BENCHMARK(BM_FrameServerSilent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
