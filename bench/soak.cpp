// The long-run soak: the random bot over levels 1 to 10 for about 20,000 turns, resident memory sampled
// after every round of the ten levels. After the warm-up (the first fifth of the turns) the memory must
// stay within 5 % of what it was then; the samples (with the live scene objects) and the growth are
// printed, and a larger growth fails.
//
//     build/release/bench/bench_soak [TURNS]
#include "app/Bot.h"
#include "app/ScriptDriver.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Object.h"
#include "scenes/Scenes.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// Resident memory of this process in MB.
double ResidentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const long target = argc > 1 ? std::atol(argv[1]) : 20000;
    engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
    engine::Random::Seed(1);
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    engine::Engine engine(options);
    if (std::string error = tarrow::OpenPlayView(engine); !error.empty()) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 1;
    }
    NullBuffer sink;
    std::ostream quiet(&sink);
    tarrow::ScriptDriver driver(engine, quiet);
    tarrow::Bot bot(driver, "random");

    long turns = 0, plays = 0;
    double warm = 0, highest = 0;
    std::printf("%8s %8s %8s %8s\n", "turns", "plays", "RSS MB", "objects");
    while (turns < target) {
        std::vector<tarrow::LevelSummary> summaries;
        if (!bot.Simulate(1, 10, 1, summaries)) {
            std::fprintf(stderr, "soak: %s\n", bot.error().c_str());
            return 1;
        }
        for (const tarrow::LevelSummary& s : summaries) {
            turns += static_cast<long>(s.meanTurns * s.runs + 0.5);
            plays += s.runs;
        }
        const double rss = ResidentMb();
        if (warm == 0 && turns >= target / 5) warm = rss;
        if (warm > 0 && rss > highest) highest = rss;
        if (plays % 200 == 0 || turns >= target)
            std::printf("%8ld %8ld %8.1f %8zu\n", turns, plays, rss, engine::ObjectRegistry::LiveCount());
    }
    const double growth = warm > 0 ? (highest - warm) / warm * 100 : 0;
    std::printf("after warm-up: %.1f MB, highest %.1f MB, growth %.2f %%\n", warm, highest, growth);
    return growth <= 5 ? 0 : 1;
}
