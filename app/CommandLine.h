// The command line of the tarrow program: what a player or a test asked for, or why it cannot run.
#pragma once

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarrow {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;  // frames to run before the screenshot, or before leaving
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;  // settings file instead of the data folder's
    std::optional<uint32_t> seed;
    std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE, in order
};

struct ParseResult {
    CommandLine options;
    std::string error;  // one line naming the flag and what is wrong; empty when the line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The text of --help.
std::string Usage();

}  // namespace tarrow
