/*
 * Hands each message to one process-wide sink or, while that is empty, writes it to standard error
 * with its level's prefix.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {

// Built on first use, so logging from another file's static initializer still finds a constructed
// sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace eng
