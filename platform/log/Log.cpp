#include "platform/log/Log.h"

#include <cstdio>

namespace engine::Log {
namespace {

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
bool verboseOn = false;

void Write(Level level, std::string_view message) {
    if (level == Level::Info && !verboseOn) return;
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "tarrow: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void SetVerbose(bool verbose) { verboseOn = verbose; }

}  // namespace engine::Log
