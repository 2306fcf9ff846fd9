// The "aim" bot against every shipped level: none of the fifty is out of a careful player's reach.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Runs the game binary headless once over levels 1 to 50, twenty seeded runs each, and reads its
// output as one JSON object per line, where a line's position must equal the level it reports.
constexpr int kLastLevel = 50;

}  // namespace

TEST(ShippedLevelsBalanceTest, TheAimBotWinsEveryShippedLevelAtLeastOnceInTwentyRuns) {
    const std::string command = std::string(TARROW_BINARY) + " --headless --simulate --levels 1-" +
                                std::to_string(kLastLevel) + " --runs 20 --json --seed 1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    // The exit status is checked before parsing, so a failed run shows its raw output instead of a
    // JSON exception.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    std::istringstream lines(out);
    int level = 0;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json s = nlohmann::json::parse(line);
        ++level;
        EXPECT_EQ(s["level"], level);
        EXPECT_EQ(s["bot"], "aim");
        EXPECT_EQ(s["runs"], 20);
        EXPECT_GE(s["wins"].get<int>(), 1) << "level " << level << " is never won";
    }
    // The loop checks just the levels that were printed, so output that stops early is caught
    // here.
    EXPECT_EQ(level, kLastLevel) << out;
}
