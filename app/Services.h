// The device services a run stands on, set up from the command line and taken down at exit.
#pragma once

#include "app/CommandLine.h"
#include "app/ScratchFolder.h"
#include "platform/ads/AdNetwork.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarrow {

// The four ad networks as a desktop simulates them, by network number, each with its fill and latency
// settings from Config.
std::array<std::unique_ptr<engine::AdNetwork>, 4> DesktopAdNetworks();

// The data folder, the settings, the stored keys, the plug-in bridge and the random seed. A window run and
// any run with --data-dir keep their data; a headless run without it keeps nothing, so tests, scripts and
// bots never touch a player's progress.
class Services {
public:
    explicit Services(const CommandLine& options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Set when a flag cannot be honoured: one line naming the flag and what is wrong (exit status 2).
    const std::string& error() const { return error_; }

private:
    std::string error_;
    std::unique_ptr<ScratchFolder> scratchFolder_;
};

}  // namespace tarrow
