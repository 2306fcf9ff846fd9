// The desktop plug-in keeps each leaderboard's best score in the data folder, across restarts.
#include "core/Config.h"
#include "core/TempFolder.h"
#include "platform/bridge/DesktopBridge.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using engine::DesktopBridge;
using tarrow::Config;

namespace {

// Scores go in through one bridge and are read back through another built on the same folder, so
// what passes has been through the disk. Each case gets a temp folder of its own, with dataFolder
// only named inside it. The first case leaves its creation to the bridge, while the second creates
// it early to plant a damaged file.
class BridgeDesktopTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Not there yet: the first score creates it.
    std::filesystem::path dataFolder = temp.path / "data";
};

TEST_F(BridgeDesktopTest, KeepsTheBestScorePerLeaderboardAcrossReopen) {
    {
        DesktopBridge bridge(dataFolder);
        // One board gets 5 then 3, the other 10 then 12, so keeping just the first or just the
        // last score would fail on one of them.
        bridge.SubmitScore(5, Config::LEADER_ID_LEVEL);
        bridge.SubmitScore(3, Config::LEADER_ID_LEVEL);
        bridge.SubmitScore(10, Config::LEADER_ID_STAR);
        bridge.SubmitScore(12, Config::LEADER_ID_STAR);
    }
    {
        DesktopBridge reopened(dataFolder);
        EXPECT_EQ(reopened.BestScore(Config::LEADER_ID_LEVEL), 5);
        EXPECT_EQ(reopened.BestScore(Config::LEADER_ID_STAR), 12);
        // An unknown board reads as no value, not as 0, which could be a real score.
        EXPECT_EQ(reopened.BestScore("never.submitted"), std::nullopt);
        reopened.SubmitScore(7, Config::LEADER_ID_LEVEL);
    }
    DesktopBridge again(dataFolder);
    EXPECT_EQ(again.BestScore(Config::LEADER_ID_LEVEL), 7);
    EXPECT_EQ(again.BestScore(Config::LEADER_ID_STAR), 12);
}

TEST_F(BridgeDesktopTest, ADamagedLeaderboardIsMovedAsideAndTheBoardStartsAfresh) {
    std::filesystem::create_directories(dataFolder);
    temp.Write("data/leaderboard.json", "{\"com.game.tarrow.blockshot.highscore.level\": 9");
    LogCapture log;

    DesktopBridge bridge(dataFolder);
    EXPECT_EQ(bridge.BestScore(Config::LEADER_ID_LEVEL), std::nullopt);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(bridge.LeaderboardFile().string()), std::string::npos) << log.lines[0];
    EXPECT_EQ(temp.Read("data/leaderboard.json.broken"), "{\"com.game.tarrow.blockshot.highscore.level\": 9");

    bridge.SubmitScore(2, Config::LEADER_ID_LEVEL);
    // The first bridge is still alive here, so the 2 must reach the disk during SubmitScore, not
    // at destruction.
    EXPECT_EQ(DesktopBridge(dataFolder).BestScore(Config::LEADER_ID_LEVEL), 2);
}

}  // namespace
