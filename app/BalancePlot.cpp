/*
 * Builds an SVG chart as one string from per-level bot results. PlotWinRates first scans the
 * summaries for the level range and the distinct bots, then maps levels and percentages to pixels
 * through two lambdas. Later SVG elements paint over earlier ones, so the background comes first,
 * then grid and axes, and the bot lines last.
 */
#include "app/BalancePlot.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace tarrow {
namespace {

constexpr double kWidth = 900, kHeight = 500;
constexpr double kLeft = 70, kRight = 150, kTop = 30, kBottom = 60;  // margins around the plot area
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e"};

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// `extra` goes into the tag as it stands, so it must begin with a space.
std::string Text(double x, double y, const std::string& anchor, const std::string& body,
                 const std::string& extra = "") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor +
           "\" font-family=\"sans-serif\" font-size=\"13\"" + extra + ">" + body + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" +
           Number(y2) + "\" " + style + "/>\n";
}

}  // namespace

std::string PlotWinRates(const std::vector<LevelSummary>& summaries) {
    // Empty input still gives a valid range, 1 to 1, so the axes are drawn without bot lines.
    int first = summaries.empty() ? 1 : summaries.front().level, last = first;
    std::vector<std::string> bots;
    for (const LevelSummary& s : summaries) {
        first = std::min(first, s.level);
        last = std::max(last, s.level);
        if (std::find(bots.begin(), bots.end(), s.bot) == bots.end()) bots.push_back(s.bot);
    }
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto x = [&](int level) {
        // With levels 1 to 11, level 6 lands at 70 + 680 * 5 / 10 = 410. A single level would
        // divide by zero, so it goes to the middle instead.
        return kLeft + (last > first ? plotW * (level - first) / (last - first) : plotW / 2);
    };
    // SVG y grows downward, hence the subtraction: 100% is at y 30, 50% at 235 and 0% at 440.
    auto y = [&](double percent) { return kTop + plotH * (1 - percent / 100); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) + "\" height=\"" +
                      Number(kHeight) + "\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(kHeight) +
                      "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (int p = 0; p <= 100; p += 10) {
        svg += Line(kLeft, y(p), kLeft + plotW, y(p), "stroke=\"#ddd\"");
        svg += Text(kLeft - 8, y(p) + 4, "end", std::to_string(p));
    }
    // Levels 1 to 24 give 23 / 10 = 2, so ticks stand at 1, 3 and on to 23, and level 24 has none.
    // The minimum of 1 keeps the loop moving on short ranges.
    const int step = std::max(1, (last - first) / 10);
    for (int level = first; level <= last; level += step) {
        svg += Line(x(level), kTop + plotH, x(level), kTop + plotH + 5, "stroke=\"black\"");
        svg += Text(x(level), kTop + plotH + 20, "middle", std::to_string(level));
    }
    svg += Line(kLeft, kTop, kLeft, kTop + plotH, "stroke=\"black\"");
    svg += Line(kLeft, kTop + plotH, kLeft + plotW, kTop + plotH, "stroke=\"black\"");
    svg += Text(kLeft + plotW / 2, kHeight - 15, "middle", "level");
    svg += Text(20, kTop + plotH / 2, "middle", "win rate (%)",
                " transform=\"rotate(-90 20 " + Number(kTop + plotH / 2) + ")\"");
    for (std::size_t b = 0; b < bots.size(); ++b) {
        const std::string colour = kColours[b % std::size(kColours)];
        // Levels without runs are left out, as WinRate gives 0 for them, which would look like all
        // losses. Points follow the order of the summaries, so levels must ascend for the line to
        // run left to right.
        std::string points;
        for (const LevelSummary& s : summaries)
            if (s.bot == bots[b] && s.runs > 0)
                points += Number(x(s.level)) + "," + Number(y(WinRate(s))) + " ";
        svg += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\" points=\"" + points +
               "\"/>\n";
        // Legend rows sit in the right margin at y 50, 72, 94 and so on.
        const double ly = kTop + 20 + 22 * static_cast<double>(b);
        svg += Line(kLeft + plotW + 15, ly, kLeft + plotW + 45, ly,
                    "stroke=\"" + colour + "\" stroke-width=\"2\"");
        svg += Text(kLeft + plotW + 52, ly + 4, "start", bots[b]);
    }
    return svg + "</svg>\n";
}

}  // namespace tarrow
