// Collects what is logged while it lives, so a test can read the lines a failure left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level != engine::Log::Level::Info) lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors, in order.
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};
