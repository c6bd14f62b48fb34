/*
 * Appends pieces of JSON to a fixed buffer, each call returning the object so that calls chain.
 * Strings, numbers and integers end up in Raw, which keeps the text terminated and cuts what does
 * not fit. Commas and braces are the caller's job.
 */
#include "app/JsonLine.h"

#include <cmath>
#include <cstring>

JsonLine& JsonLine::Raw(const char* text) {
    std::size_t n = std::strlen(text);
    // Keeps one byte for the terminator: at length 4090 a 10-byte text is cut to 4095 - 4090 = 5
    // bytes.
    if (_length + n >= kCapacity) n = kCapacity - 1 - _length;
    std::memcpy(_buffer + _length, text, n);
    _length += n;
    _buffer[_length] = '\0';
    return *this;
}

JsonLine& JsonLine::String(const char* text) {
    Raw("\"");
    // Eight bytes of room cover the longest escape, six characters, plus the closing quote and
    // terminator. Longer text is cut between input bytes, never inside an escape.
    for (const char* p = text; *p && _length + 8 < kCapacity; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            _buffer[_length++] = '\\';
            _buffer[_length++] = static_cast<char>(c);
        } else if (c < 0x20) {
            _length += static_cast<std::size_t>(
                std::snprintf(_buffer + _length, kCapacity - _length, "\\u%04x", c));
        } else {
            _buffer[_length++] = static_cast<char>(c);
        }
    }
    _buffer[_length] = '\0';
    return Raw("\"");
}

JsonLine& JsonLine::Number(double value) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) return Raw("null");
    char tmp[40];
    std::snprintf(tmp, sizeof tmp, "%.6g", value);
    return Raw(tmp);
}

JsonLine& JsonLine::Integer(long long value) {
    char tmp[32];
    std::snprintf(tmp, sizeof tmp, "%lld", value);
    return Raw(tmp);
}
