/*
 * The three level functions feed one Write, which drops info lines unless verbose, puts the
 * message on one line and hands it to the sink or, when none is set, to standard error.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <string>

namespace engine::Log {
namespace {

// Built on first use, so a message logged while other static objects are still being constructed
// finds a ready sink.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
bool verboseOn = false;

// A message quoting a file or a library's verdict may hold line breaks: each line says one thing.
std::string OneLine(std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

void Write(Level level, std::string_view text) {
    // Tested before the sink is looked up, so a sink gets no info lines either unless verbose is
    // on.
    if (level == Level::Info && !verboseOn) return;
    const std::string message = OneLine(text);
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
