#include "app/Bot.h"

#include "app/ScriptDriver.h"
#include "app/ScriptState.h"
#include "core/GameLayers.h"
#include "level_play/GameLevel.h"
#include "platform/loop/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "scenes/Scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarrow {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kMaxAngle = 80;     // steeper than this the first bounce runs along a side wall
constexpr float kFanStep = 6;       // degrees between two aims of the fan
constexpr float kCellReach = 0.7f;  // half a cell pitch: a preview point this near a cell's centre is on it
constexpr float kTopRow = 4.72f;    // the entry row's y
constexpr float kDangerY = -1.9f;   // a tile below this is two moves or fewer from the game-over line
constexpr float kFastForwardLook = 0.25f;  // game seconds between two looks for the fast-forward offer
constexpr int kFastForwardTries = 40;
constexpr const char* kButtonFastForward = "ButtonFastForward";
constexpr uint32_t kLevelSeedStep = 7919;  // a prime, so that nearby levels' seeds share no pattern

float Y(const BoardCell& cell) {
    return static_cast<float>(cell.wy);
}

float X(const BoardCell& cell) {
    return static_cast<float>(cell.wx);
}

// The lowest tile on the board, nearest the gun's column among equals; null when there is none.
const BoardCell* LowestTile(const std::vector<BoardCell>& board, float gunX) {
    const BoardCell* target = nullptr;
    for (const BoardCell& cell : board) {
        if (cell.tag != GameLayers::kTile) continue;
        if (!target || Y(cell) < Y(*target) - 0.1f ||
            (std::fabs(Y(cell) - Y(*target)) <= 0.1f && std::fabs(X(cell) - gunX) < std::fabs(X(*target) - gunX)))
            target = &cell;
    }
    return target;
}

// The board object whose cell holds the point (x, y), or null for a wall or the open field.
const BoardCell* CellAt(const std::vector<BoardCell>& board, float x, float y) {
    for (const BoardCell& cell : board)
        if (std::fabs(X(cell) - x) <= kCellReach && std::fabs(Y(cell) - y) <= kCellReach) return &cell;
    return nullptr;
}

// What reaching `cell` is worth: a rescue above all, then a tile the lower the better, then an item, and
// among items the ones that give balls.
float Worth(const BoardCell* cell, int rescueKind) {
    if (!cell) return 0;
    const float low = (kTopRow - Y(*cell)) * 40;
    if (cell->tag == GameLayers::kTile) return (cell->kind == rescueKind ? 3000 : 1000) + low;
    return cell->item == 0 || cell->item == 5 ? 600 : 500;
}

// A preview's worth: each point it reaches, the later ones counting less, as they are less sure.
float PreviewWorth(const std::vector<std::array<double, 2>>& path, const PlaySight& sight) {
    float worth = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        worth += Worth(CellAt(sight.board, static_cast<float>(path[i][0]), static_cast<float>(path[i][1])),
                       sight.rescueKind) /
                 static_cast<float>(i);
    return worth;
}

}  // namespace

const std::vector<std::string>& Bot::Names() {
    static const std::vector<std::string> names = {"aim", "lowest", "random"};
    return names;
}

bool Bot::Known(const std::string& name) {
    return std::find(Names().begin(), Names().end(), name) != Names().end();
}

Bot::Bot(ScriptDriver& driver, std::string name) : driver_(driver), name_(std::move(name)) {}

float Bot::ChooseAngle(const PlaySight& sight) {
    if (name_ == "random") return engine::Random::Range(-kMaxAngle, kMaxAngle);
    if (name_ == "aim" && sight.player) return BestPreviewAngle();
    return LowestTileAngle(sight);
}

float Bot::LowestTileAngle(const PlaySight& sight) {
    const float jitter = engine::Random::Range(-4.f, 4.f);
    if (!sight.player) return jitter;
    const auto gx = static_cast<float>(sight.gunX), gy = static_cast<float>(sight.gunY);
    const BoardCell* target = LowestTile(sight.board, gx);
    if (!target) return jitter;
    const float dx = X(*target) - gx, dy = Y(*target) - gy;
    return std::clamp(std::atan2(-dx, dy) * engine::Mathf::Rad2Deg + jitter, -kMaxAngle, kMaxAngle);
}

float Bot::BestPreviewAngle() {
    // The fan is shifted by a little each turn, so that runs of one seed differ from each other's.
    const float offset = engine::Random::Range(-kFanStep / 2, kFanStep / 2);
    float best = offset, bestWorth = -1;
    auto look = [&](float a) {
        driver_.Aim(a, 5, 1);
        const float worth = PreviewWorth(PreviewPath(), PlaySightNow());
        if (worth > bestWorth) {
            bestWorth = worth;
            best = a;
        }
    };
    for (float a = -kMaxAngle + kFanStep / 2 + offset; a < kMaxAngle; a += kFanStep) look(a);
    // Then half a step to either side of the best, as a finger settles on its line.
    const float coarse = best;
    for (float side : {-kFanStep / 2, kFanStep / 2})
        if (std::fabs(coarse + side) <= kMaxAngle) look(coarse + side);
    return best;
}

void Bot::FastForward() {
    // The offer comes a few seconds into the volley and slides in; a turn may well end before it.
    for (int tries = 0; tries < kFastForwardTries; ++tries) {
        if (driver_.WaitAim(kFastForwardLook)) return;
        if (driver_.PressButton(kButtonFastForward)) return;
    }
}

void Bot::UseSkills(const PlaySight& sight) {
    if (name_ != "aim" || !sight.player) return;
    const BoardCell* lowest = LowestTile(sight.board, static_cast<float>(sight.gunX));
    if (!lowest || Y(*lowest) > kDangerY) return;
    for (std::size_t position = 0; position < sight.skills.size(); ++position) {
        const SkillSlot& skill = sight.skills[position];
        if (skill.locked || skill.lit || skill.number < 1) continue;
        const int index = skill.index;
        // The stop does nothing to the board and the projectile needs a throw of its own; the rest help.
        if (index == 3 || index == 4) continue;
        if (!driver_.PressSkill(static_cast<int>(position))) continue;
        // The bomb and the hammer wait for their target: the tile nearest the line.
        if (index == 1 || index == 2) {
            driver_.Frames(10);
            driver_.TapWorld(X(*lowest), Y(*lowest));
            driver_.WaitAim(5);
            return;  // the board changed under the marker; the next look is a fresh one
        }
    }
}

void Bot::StartFresh() {
    engine::Time::RestartGameTime();
    EnterPlayScene(engine::Engine::Current());  // new pools, board and gun: nothing pooled plays on
}

bool Bot::PlayOnce(int level, LevelSummary& sums) {
    // Every run is a player who has not played before: no coins, and each skill's first stock.
    engine::PlayerPrefs::Use(nullptr);
    const double started = engine::Time::timeAsDouble();
    if (!driver_.StartLevel(level)) {
        error_ = driver_.error();
        return false;
    }
    int turns = 0, emptyTurns = 0;
    while (!driver_.LevelEnded() && turns < kMaxTurns && emptyTurns < kMaxEmptyTurns) {
        // A guide is read and put away before the shot, as a player does.
        if (driver_.DismissGuide()) {
            if (!driver_.WaitAim()) break;
            continue;
        }
        const PlaySight sight = PlaySightNow();
        emptyTurns = LowestTile(sight.board, 0) ? 0 : emptyTurns + 1;
        UseSkills(sight);
        if (driver_.LevelEnded()) break;
        driver_.Aim(ChooseAngle(PlaySightNow()));
        const double released = engine::Time::timeAsDouble();
        driver_.Release();
        ++turns;
        if (name_ == "aim") FastForward();
        const bool ended = driver_.WaitAim();
        sums.longestTurn = std::max(sums.longestTurn, engine::Time::timeAsDouble() - released);
        if (!ended) {  // the board never came back: count the run as lost
            sums.turnsNeverEnded += 1;
            break;
        }
    }
    const GameLevel* controller = GameLevel::Instance();
    sums.runs += 1;
    sums.gameSeconds += engine::Time::timeAsDouble() - started;
    sums.wins += driver_.LevelWon() ? 1 : 0;
    sums.meanTurns += turns;
    sums.meanStars += controller ? controller->numberStar : 0;
    sums.meanScore += controller ? controller->score : 0;
    return true;
}

bool Bot::Simulate(int first, int last, int runs, std::vector<LevelSummary>& summaries) {
    // Each level starts from its own seed, taken from the one the run was given, so that its draws do not
    // shift with how many the levels before it used.
    const auto base = static_cast<uint32_t>(engine::Random::Range(0, 1 << 30));
    for (int level = first; level <= last; ++level) {
        engine::Random::Seed(base + static_cast<uint32_t>(level) * kLevelSeedStep);
        // Building the play view again draws all its pictures, too slow to do for every run.
        StartFresh();
        LevelSummary sums;
        sums.bot = name_;
        sums.level = level;
        for (int run = 0; run < runs; ++run)
            if (!PlayOnce(level, sums)) return false;
        const double n = std::max(sums.runs, 1);
        sums.meanTurns /= n;
        sums.meanStars /= n;
        sums.meanScore /= n;
        summaries.push_back(sums);
    }
    return true;
}

double WinRate(const LevelSummary& s) {
    return s.runs > 0 ? 100.0 * s.wins / s.runs : 0;
}

std::string FormatTable(const std::vector<LevelSummary>& summaries) {
    const bool severalBots =
        !summaries.empty() && std::any_of(summaries.begin(), summaries.end(),
                                          [&](const LevelSummary& s) { return s.bot != summaries[0].bot; });
    std::string out;
    char line[192];
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const LevelSummary& s = summaries[i];
        if (i == 0 || s.bot != summaries[i - 1].bot) {
            if (severalBots) out += (i ? "\nbot " : "bot ") + s.bot + "\n";
            out += "level  runs  wins  win rate  mean turns  mean stars  mean score  longest turn s  never ended\n";
        }
        std::snprintf(line, sizeof line, "%5d  %4d  %4d  %7.0f%%  %10.1f  %10.2f  %10.1f  %14.1f  %11d\n", s.level,
                      s.runs, s.wins, WinRate(s), s.meanTurns, s.meanStars, s.meanScore, s.longestTurn,
                      s.turnsNeverEnded);
        out += line;
    }
    return out;
}

std::string FormatJson(const std::vector<LevelSummary>& summaries) {
    std::string out;
    for (const LevelSummary& s : summaries)
        out += Json{{"bot", s.bot},
                    {"level", s.level},
                    {"runs", s.runs},
                    {"wins", s.wins},
                    {"winRate", WinRate(s)},
                    {"meanTurns", s.meanTurns},
                    {"meanStars", s.meanStars},
                    {"meanScore", s.meanScore},
                    {"longestTurn", s.longestTurn},
                    {"turnsNeverEnded", s.turnsNeverEnded}}
                   .dump() +
               "\n";
    return out;
}

}  // namespace tarrow
