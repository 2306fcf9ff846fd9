// The balance picture: the win rate of each bot over the levels, as an SVG a browser opens.
#pragma once

#include "app/Bot.h"

#include <string>
#include <vector>

namespace tarrow {

// An SVG of the win rate (per cent of runs won) against the level, one line per bot in the order the
// summaries name them, with both axes labelled and a legend.
std::string PlotWinRates(const std::vector<LevelSummary>& summaries);

}  // namespace tarrow
