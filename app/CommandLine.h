// The command line of the tarrow program: what a player or a test asked for, or why it cannot run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarrow {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;  // frames to run before the screenshot, or before leaving
    std::optional<std::pair<int, int>> window;  // width and height in pixels
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;  // settings file instead of the data folder's
    std::optional<uint32_t> seed;
    std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE, in order
    std::optional<int> level;                                   // start straight in this level
    std::optional<std::string> script;                          // a script file, or "-" for standard input
    bool simulate = false;                                      // the bot plays and prints its table
    int levelsFirst = 1, levelsLast = 50;                       // --levels A-B
    bool levelsGiven = false;                   // without --levels, the bot plays every level the game ships
    int runs = 1;                               // --runs N: plays of each level
    std::vector<std::string> bots = {"aim"};    // --bot NAME[,NAME...], played in turn
    std::optional<std::filesystem::path> plot;  // --plot FILE.svg: the win-rate curves
    bool json = false;                          // the table as JSON Lines
};

struct ParseResult {
    CommandLine options;
    std::string error;  // one line naming the flag and what is wrong; empty when the line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The text of --help.
std::string Usage();

}  // namespace tarrow
