// The bot: plays levels through the same injected touches a player makes, and sums up how it fared.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tarrow {

class ScriptDriver;

// How the bot did on one level over its runs.
struct LevelSummary {
    int level = 0;
    int runs = 0;
    int wins = 0;
    double meanTurns = 0;
    double meanStars = 0;
    double meanScore = 0;
};

class Bot {
public:
    // The bots there are: "lowest" aims at the tile nearest the game-over line, "random" anywhere upward.
    static const std::vector<std::string>& Names();
    static bool Known(const std::string& name);

    // A bot of kind `name` (one of Names()) playing through `driver`.
    Bot(ScriptDriver& driver, std::string name);

    // The angle of the next shot, in degrees from straight up, positive to the left, from the state.
    float ChooseAngle(const nlohmann::ordered_json& state) const;
    // Plays levels `first` to `last`, `runs` times each; false (with error()) when a level cannot be read.
    bool Simulate(int first, int last, int runs, std::vector<LevelSummary>& summaries);
    const std::string& error() const { return error_; }

    // A level that lasts this many shots counts as lost: the bot is stuck.
    static constexpr int kMaxTurns = 300;

private:
    // Plays one run; false when the level cannot be read.
    bool PlayOnce(int level, LevelSummary& sums);

    ScriptDriver& driver_;
    std::string name_;
    std::string error_;
};

// The summaries as an aligned table with a header line.
std::string FormatTable(const std::vector<LevelSummary>& summaries);
// The summaries as JSON Lines, one object per level.
std::string FormatJson(const std::vector<LevelSummary>& summaries);

}  // namespace tarrow
