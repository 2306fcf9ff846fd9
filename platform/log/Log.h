// One-line diagnostics on standard error (line breaks in a message become spaces), with a sink tests can swap to read what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Replaces where lines go; returns the previous sink. An empty sink restores standard error.
Sink SetSink(Sink sink);
// Info lines are dropped unless verbose; warnings and errors always pass.
void SetVerbose(bool verbose);

}  // namespace engine::Log
