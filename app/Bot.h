// The bot: plays levels through the same injected touches a player makes, and sums up how it fared.
#pragma once

#include <string>
#include <vector>

namespace tarrow {

class ScriptDriver;
struct PlaySight;

// How one bot did on one level over its runs.
struct LevelSummary {
    std::string bot;
    int level = 0;
    int runs = 0;
    int wins = 0;
    double meanTurns = 0;
    double meanStars = 0;
    double meanScore = 0;
    double longestTurn = 0;   // game seconds from a release to the gun aiming again or the level's end
    int turnsNeverEnded = 0;  // turns still going when the bot stopped waiting for them
    double gameSeconds = 0;   // game seconds all the runs took together
};

class Bot {
public:
    // The bots there are: "aim" looks along the preview of a fan of aims and fires the best, "lowest"
    // aims at the tile nearest the game-over line, "random" anywhere upward.
    static const std::vector<std::string>& Names();
    static bool Known(const std::string& name);

    // A bot of kind `name` (one of Names()) playing through `driver`.
    Bot(ScriptDriver& driver, std::string name);

    // The angle of the next shot, in degrees from straight up, positive to the left, from what the bot sees;
    // the "aim" bot sweeps the finger over its fan first and reads each preview.
    float ChooseAngle(const PlaySight& sight);
    // Plays levels `first` to `last`, `runs` times each; false (with error()) when a level cannot be read.
    bool Simulate(int first, int last, int runs, std::vector<LevelSummary>& summaries);
    const std::string& error() const { return error_; }

    // A level that lasts this many shots counts as lost: the bot is stuck.
    static constexpr int kMaxTurns = 300;
    // A board that has held no tile for this many shots brings nothing more: the rescues left are out of
    // reach and the run counts as lost.
    static constexpr int kMaxEmptyTurns = 4;

private:
    // Game time from zero and the play view built again, as at the program's start, so that a level's runs
    // play the same whichever levels came before them.
    void StartFresh();
    // Plays one run on a new store; false when the level cannot be read.
    bool PlayOnce(int level, LevelSummary& sums);
    // The angle nearest the game-over line's threat, as "lowest" picks it.
    static float LowestTileAngle(const PlaySight& sight);
    // The best of the fan by what each preview reaches.
    float BestPreviewAngle();
    // Presses fast-forward once the volley offers it, as a player who has seen enough of a turn does.
    void FastForward();
    // Arms the skills a careful player would use now, with stock in hand and the board in danger.
    void UseSkills(const PlaySight& sight);

    ScriptDriver& driver_;
    std::string name_;
    std::string error_;
};

// The share of runs won, in per cent.
double WinRate(const LevelSummary& s);
// The summaries as aligned tables with a header line, one table per bot, each headed by its name when
// there are several.
std::string FormatTable(const std::vector<LevelSummary>& summaries);
// The summaries as JSON Lines, one object per bot and level.
std::string FormatJson(const std::vector<LevelSummary>& summaries);

}  // namespace tarrow
