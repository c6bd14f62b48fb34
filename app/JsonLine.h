// Builds one JSON text in a fixed buffer, so that writing trace lines never allocates.
#pragma once

#include <cstddef>
#include <cstdio>

class JsonLine {
public:
    static constexpr std::size_t kCapacity = 4096;

    void Clear() {
        _length = 0;
        _buffer[0] = '\0';
    }
    JsonLine& Raw(const char* text);
    JsonLine& String(const char* text);
    JsonLine& Number(double value);
    JsonLine& Integer(long long value);
    JsonLine& Bool(bool value) { return Raw(value ? "true" : "false"); }
    // Writes "name": — the caller adds the value and any comma.
    JsonLine& Key(const char* name) {
        String(name);
        return Raw(":");
    }
    const char* Text() const { return _buffer; }
    std::size_t Length() const { return _length; }
    void WriteLine(std::FILE* f) const {
        std::fwrite(_buffer, 1, _length, f);
        std::fputc('\n', f);
    }

private:
    char _buffer[kCapacity] = {};
    std::size_t _length = 0;
};
