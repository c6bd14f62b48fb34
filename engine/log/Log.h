// Leveled diagnostic log written to standard error (never allocates).
#pragma once

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Receives every line that passes the level filter, for tests; nullptr restores stderr.
    using Sink = void (*)(LogLevel level, const char* line);
    static void SetSink(Sink sink);

    static void Debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace engine
