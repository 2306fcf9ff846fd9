#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ScriptDriver.h"
#include "app/ScriptState.h"
#include "core/GameLayers.h"
#include "level_play/GameLevel.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"

namespace tarrow {
namespace {

constexpr float kMaxAngle = 80;  // steeper than this the first bounce runs along a side wall

}  // namespace

const std::vector<std::string>& Bot::Names() {
    static const std::vector<std::string> names = {"lowest", "random"};
    return names;
}

bool Bot::Known(const std::string& name) {
    return std::find(Names().begin(), Names().end(), name) != Names().end();
}

Bot::Bot(ScriptDriver& driver, std::string name) : driver_(driver), name_(std::move(name)) {}

float Bot::ChooseAngle(const nlohmann::ordered_json& state) const {
    const float jitter = engine::Random::Range(-4.f, 4.f);
    if (name_ == "random") return engine::Random::Range(-kMaxAngle, kMaxAngle);
    const auto& s = state["state"];
    const auto& board = s["board"];
    const auto& player = s["player"];
    if (player.is_null()) return jitter;
    const float gx = player["gunX"].get<float>(), gy = player["gunY"].get<float>();
    // The tile nearest the line is the threat; among equals the one nearest the gun's column.
    const nlohmann::ordered_json* target = nullptr;
    for (const auto& cell : board) {
        if (cell["tag"] != GameLayers::kTile) continue;
        if (!target || cell["wy"].get<float>() < (*target)["wy"].get<float>() - 0.1f ||
            (std::fabs(cell["wy"].get<float>() - (*target)["wy"].get<float>()) <= 0.1f &&
             std::fabs(cell["wx"].get<float>() - gx) < std::fabs((*target)["wx"].get<float>() - gx)))
            target = &cell;
    }
    if (!target) return jitter;
    const float dx = (*target)["wx"].get<float>() - gx, dy = (*target)["wy"].get<float>() - gy;
    return std::clamp(std::atan2(-dx, dy) * engine::Mathf::Rad2Deg + jitter, -kMaxAngle, kMaxAngle);
}

bool Bot::PlayOnce(int level, LevelSummary& sums) {
    if (!driver_.StartLevel(level)) {
        error_ = driver_.error();
        return false;
    }
    int turns = 0;
    while (!driver_.LevelEnded() && turns < kMaxTurns) {
        // A guide is read and put away before the shot, as a player does.
        if (driver_.DismissGuide()) {
            if (!driver_.WaitAim()) break;
            continue;
        }
        driver_.Aim(ChooseAngle(ScriptState()));
        driver_.Release();
        ++turns;
        if (!driver_.WaitAim()) break;  // the board never came back: count the run as lost
    }
    const GameLevel* controller = GameLevel::Instance();
    sums.runs += 1;
    sums.wins += driver_.LevelWon() ? 1 : 0;
    sums.meanTurns += turns;
    sums.meanStars += controller ? controller->numberStar : 0;
    sums.meanScore += controller ? controller->score : 0;
    return true;
}

bool Bot::Simulate(int first, int last, int runs, std::vector<LevelSummary>& summaries) {
    for (int level = first; level <= last; ++level) {
        LevelSummary sums;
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

std::string FormatTable(const std::vector<LevelSummary>& summaries) {
    std::string out = "level  runs  wins  mean turns  mean stars  mean score\n";
    char line[128];
    for (const LevelSummary& s : summaries) {
        std::snprintf(line, sizeof line, "%5d  %4d  %4d  %10.1f  %10.2f  %10.1f\n", s.level, s.runs, s.wins,
                      s.meanTurns, s.meanStars, s.meanScore);
        out += line;
    }
    return out;
}

std::string FormatJson(const std::vector<LevelSummary>& summaries) {
    std::string out;
    for (const LevelSummary& s : summaries)
        out += nlohmann::ordered_json{{"level", s.level},         {"runs", s.runs},
                                      {"wins", s.wins},           {"meanTurns", s.meanTurns},
                                      {"meanStars", s.meanStars}, {"meanScore", s.meanScore}}
                   .dump() +
               "\n";
    return out;
}

}  // namespace tarrow
