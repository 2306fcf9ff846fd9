// The plug-in's calls on a desktop: vibration and sharing are logged, the leaderboard is kept in the data
// folder.
#pragma once

#include "platform/bridge/NativeBridge.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class DesktopBridge : public NativeBridge {
public:
    // Reads the leaderboard kept in `dataFolder`; the banner reports the given size (0 when there is none).
    explicit DesktopBridge(std::filesystem::path dataFolder, int bannerWidth = 0, int bannerHeight = 0);

    void Vibration(int type) override;
    void ShareText(const std::string& text) override;
    void ShareFBImage(const std::string& path, const std::string& url, const std::string& title) override;
    // Always succeeds: the local leaderboard needs no account.
    void authenLeaderboard(const std::string& id) override;
    // Logs every leaderboard with its best score.
    void ShowLeaderboard() override;
    // Keeps the score when it beats the leaderboard's best, and writes the file at once.
    void SubmitScore(int score, const std::string& id) override;
    int GetWithBanner() override { return bannerWidth; }
    int GetHeighBanner() override { return bannerHeight; }
    // A desktop has no ad SDK test id.
    std::string GetDeviceTestAdmob() override { return {}; }
    std::string GetDeviceTestFb() override { return {}; }

    // The best score submitted to the leaderboard `id`, if any.
    std::optional<int> BestScore(const std::string& id) const;
    // Where the leaderboard is kept.
    std::filesystem::path LeaderboardFile() const { return dataFolder / "leaderboard.json"; }

private:
    void Load();
    void Save() const;

    std::filesystem::path dataFolder;
    int bannerWidth;
    int bannerHeight;
    std::map<std::string, int> bestScores;
};

}  // namespace engine
