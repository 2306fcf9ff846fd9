/*
 * Answers the plug-in's calls locally, logging requests and keeping one best score per leaderboard
 * id in a JSON file. The constructor loads the file into bestScores, which then serves the reads;
 * SubmitScore changes the map and writes the whole of it back through Save. When a write fails, a
 * warning is logged and the scores in memory stay in use.
 */
#include "platform/bridge/DesktopBridge.h"

#include "platform/log/Log.h"
#include "platform/net/Json.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>
#include <utility>

namespace engine {

DesktopBridge::DesktopBridge(std::filesystem::path dataFolder, int bannerWidth, int bannerHeight)
    : dataFolder(std::move(dataFolder)), bannerWidth(bannerWidth), bannerHeight(bannerHeight) {
    Load();
}

void DesktopBridge::Vibration(int type) {
    Log::Info("vibration " + std::to_string(type));
}

void DesktopBridge::ShareText(const std::string& text) {
    Log::Info("share text: " + text);
}

void DesktopBridge::ShareFBImage(const std::string& path, const std::string& url, const std::string& title) {
    Log::Info("share picture " + path + " with " + url + " \"" + title + "\"");
}

void DesktopBridge::authenLeaderboard(const std::string& id) {
    Log::Info("leaderboard " + id + " signed in");
}

void DesktopBridge::ShowLeaderboard() {
    if (bestScores.empty()) Log::Info("leaderboard: no scores yet");
    // The map is sorted, so the lines come out in order of id.
    for (const auto& [id, score] : bestScores) Log::Info("leaderboard " + id + ": " + std::to_string(score));
}

void DesktopBridge::SubmitScore(int score, const std::string& id) {
    const auto best = bestScores.find(id);
    // An equal or lower score ends here without touching the disk: with a best of 50, another 50
    // is ignored and 51 is stored. The first score of an id is kept whatever its value, even a
    // negative one.
    if (best != bestScores.end() && best->second >= score) return;
    bestScores[id] = score;
    Save();
}

std::optional<int> DesktopBridge::BestScore(const std::string& id) const {
    const auto best = bestScores.find(id);
    if (best == bestScores.end()) return std::nullopt;
    return best->second;
}

void DesktopBridge::Load() {
    const std::filesystem::path file = LeaderboardFile();
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return;  // no score submitted yet
    const JsonRead read = ReadJsonFile(file);
    // A file that gave no document becomes JSON null, which fails the object test below just as an
    // array or a bare number does.
    const nlohmann::json scores = read.document.value_or(nullptr);
    if (!scores.is_object()) {
        // Keep the damaged file for a look instead of writing over it with the next score.
        std::error_code error;
        std::filesystem::rename(file, file.string() + ".broken", error);
        Log::Warning(file.string() +
                     " is not a JSON object of scores; moved aside, the leaderboard starts empty");
        return;
    }
    for (const auto& [id, score] : scores.items()) {
        // Entries that are not whole numbers are skipped, and the next Save writes the file
        // without them.
        if (score.is_number_integer()) bestScores[id] = score.get<int>();
    }
}

void DesktopBridge::Save() const {
    const std::filesystem::path file = LeaderboardFile();
    const std::filesystem::path partial = file.string() + ".partial";
    std::error_code error;
    // The result needs no check of its own: if the folder is missing, the open below fails and the
    // flush test reports it.
    std::filesystem::create_directories(dataFolder, error);
    {
        // The enclosing braces close the stream before the rename, which on Windows can fail while
        // the file is open.
        std::ofstream out(partial, std::ios::trunc);
        out << nlohmann::json(bestScores).dump(2) << '\n';
        // Flushing pushes out the buffered text, so a failed open or a full disk shows up here,
        // while the old file is still untouched.
        if (!out.flush()) {
            Log::Warning("cannot write the leaderboard to " + partial.string());
            return;
        }
    }
    // A rename replaces the old file in one step, so a crash never leaves half a leaderboard.
    std::filesystem::rename(partial, file, error);
    if (error) Log::Warning("cannot write the leaderboard to " + file.string() + ": " + error.message());
}

}  // namespace engine
