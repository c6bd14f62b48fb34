/*
 * Builds each event as one JSON line in a reused buffer and writes it straight to a file opened
 * for appending. Open has to succeed first: while `_fd` is -1, SendCustomEvent returns before
 * formatting anything. Names, keys and texts pass through AppendJsonString, which asks Utf8Length
 * which bytes can be copied as they are. The file-wide `current` pointer names the sink in use but
 * does not own it.
 */
#include "engine/services/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "engine/log/Log.h"

namespace engine {

namespace {

AnalyticsSink* current = nullptr;

// Room for any event the game sends; a longer line grows the buffer once.
constexpr std::size_t kLineRoom = 4096;

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one (overlong
// forms, surrogates and values past U+10FFFF included).
std::size_t Utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Reads the first byte unchecked, so `s` must not be empty.
    const unsigned char lead = b(0);
    std::size_t length = 0;
    // The range of the second byte, which for some leads is narrower. E0 needs at least A0, as E0
    // 80 80 would be overlong; ED stops at 9F to keep surrogates out; F4 stops at 8F, the end of
    // Unicode.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Has to precede the reads below: a text cut off after E2 82 has 2 bytes where 3 are needed.
    // The full E2 82 AC passes and gives 3.
    if (s.size() < length) return 0;
    if (b(1) < low || b(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return length;
}

void AppendInt(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void AppendTime(std::string& out) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32];
    const std::size_t n =
        gmtime_r(&now, &utc) ? std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) : 0;
    out += '"';
    out.append(text, n);
    out += '"';
}

}  // namespace

AnalyticsSink* AnalyticsSink::Current() {
    return current;
}

void AnalyticsSink::SetCurrent(AnalyticsSink* sink) {
    current = sink;
}

AnalyticsSink::AnalyticsSink() {
    _line.reserve(kLineRoom);
}

AnalyticsSink::~AnalyticsSink() {
    Close();
    // Without this, Current would hand out a pointer to a destroyed sink.
    if (current == this) current = nullptr;
}

bool AnalyticsSink::Open(const std::string& path, std::string& error) {
    // The old file goes first, so a failed Open leaves the sink closed rather than still writing
    // to the earlier path.
    Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    _fd = fd;
    _path = path;
    return true;
}

bool AnalyticsSink::OpenOrWarn(const std::string& path) {
    std::string error;
    if (Open(path, error)) return true;
    Log::Warning("analytics: %s; events are not recorded", error.c_str());
    return false;
}

void AnalyticsSink::Close() {
    if (_fd >= 0) ::close(_fd);
    // Makes a repeated Close harmless; closing the same number twice could hit a file opened in
    // between.
    _fd = -1;
}

void AnalyticsSink::SendCustomEvent(std::string_view name, std::span<const AnalyticsValue> values) {
    if (_fd < 0) return;
    // Emptying the string keeps its storage, which is why later events need no allocation.
    _line.clear();
    _line += "{\"time\":";
    AppendTime(_line);
    _line += ",\"event\":";
    AppendJsonString(_line, name);
    _line += ",\"values\":{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) _line += ',';
        AppendJsonString(_line, values[i].Key);
        _line += ':';
        if (values[i].IsText)
            AppendJsonString(_line, values[i].Text);
        else
            AppendInt(_line, values[i].Number);
    }
    _line += "}}\n";

    // One write for the whole line where the system allows, so lines from two games appending
    // to one file stay whole.
    const char* p = _line.data();
    std::size_t left = _line.size();
    // A write may take just part of the line: if 120 of 200 bytes go out, the next round sends the
    // other 80. An interrupted call wrote nothing and is repeated.
    while (left > 0) {
        const ssize_t n = ::write(_fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 also counts as failure, or the loop could spin without progress. It does
        // not set errno, hence EIO in the message.
        if (n <= 0) {
            Log::Warning("analytics: cannot write %s: %s; no more events are recorded",
                         _path.c_str(), std::strerror(n < 0 ? errno : EIO));
            // Stops further attempts, so a full disk gives one warning and not one per event.
            Close();
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void AnalyticsSink::AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(text.substr(i)); n > 0) {
                out.append(text.data() + i, n);
                i += n;
            } else {
                out += "\\ufffd";
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace engine
