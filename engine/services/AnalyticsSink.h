// The analytics service on this machine: every custom event becomes one JSON line appended to a
// file as it is sent, so a killed game keeps every event it sent.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One value of an event: a whole number or a text. Views only: what they name must live until
// the send returns.
struct AnalyticsValue {
    std::string_view Key;
    bool IsText = false;
    std::int64_t Number = 0;
    std::string_view Text;

    static AnalyticsValue Int(std::string_view key, std::int64_t number) {
        return {key, false, number, {}};
    }
    static AnalyticsValue String(std::string_view key, std::string_view text) {
        return {key, true, 0, text};
    }
};

class AnalyticsSink {
public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";

    // The sink the running game sends to, or null (nothing is recorded).
    static AnalyticsSink* Current();
    static void SetCurrent(AnalyticsSink* sink);

    AnalyticsSink();
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Opens `path` for appending, creating it. False with one line in `error` when it cannot.
    bool Open(const std::string& path, std::string& error);
    // Open, or one warning line in the log and a closed sink: the game plays on unrecorded.
    bool OpenOrWarn(const std::string& path);
    void Close();
    bool IsOpen() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }

    // Appends {"time":"<UTC>","event":name,"values":{key:value,...}} and a line break, values in
    // their order. Nothing while closed. A failed write closes the sink with one warning line.
    // Allocates nothing while the line fits the room made when the sink was constructed.
    void SendCustomEvent(std::string_view name, std::span<const AnalyticsValue> values);

    // Appends `text` to `out` as a JSON string: quotes, backslashes and control bytes escaped,
    // and each byte that is not part of valid UTF-8 replaced by U+FFFD, so the line always parses.
    static void AppendJsonString(std::string& out, std::string_view text);

private:
    int _fd = -1;
    std::string _path;
    std::string _line;
};

}  // namespace engine
