// Collects the lines logged while it lives (info lines only when the log is verbose), for tests that check
// a problem was reported.
#pragma once

#include "platform/log/Log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LogCapture {
public:
    LogCapture()
        : previous(engine::Log::SetSink(
              [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine::Log::Sink previous;
};
