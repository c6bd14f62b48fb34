/*
 * Filters, formats and delivers log messages. Each level function hands its arguments to Write,
 * which passes the finished line to the sink or, with none set, to stderr. Level and sink are
 * globals without locking.
 */
#include "engine/log/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink = nullptr;

void Write(LogLevel level, const char* fmt, va_list args) {
    // Off ranks above Error, so setting it drops every message.
    if (level < g_level) return;
    char line[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(line, sizeof line, fmt, args);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    static const char* const kNames[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "swellbound: %s: %s\n", kNames[static_cast<int>(level)], line);
}
}  // namespace

void Log::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::Level() {
    return g_level;
}
void Log::SetSink(Sink sink) {
    g_sink = sink;
}

#define SWELLBOUND_LOG_FN(Name, Lvl)       \
    void Log::Name(const char* fmt, ...) { \
        va_list args;                      \
        va_start(args, fmt);               \
        Write(Lvl, fmt, args);             \
        va_end(args);                      \
    }
SWELLBOUND_LOG_FN(Debug, LogLevel::Debug)
SWELLBOUND_LOG_FN(Info, LogLevel::Info)
SWELLBOUND_LOG_FN(Warning, LogLevel::Warning)
SWELLBOUND_LOG_FN(Error, LogLevel::Error)
#undef SWELLBOUND_LOG_FN

}  // namespace engine
