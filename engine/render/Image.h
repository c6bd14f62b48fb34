// An RGBA8 image in memory (rows from top to bottom) and its PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    void Fill(const Color& color);
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);

    // Writes a PNG (RGBA, or RGB when withAlpha is false) through a temporary file renamed into
    // place, so a failed write never leaves a half file behind. Logs one line and returns false on
    // failure.
    bool WritePng(const std::string& path, bool withAlpha = true) const;
    // Encodes to PNG bytes in memory.
    bool EncodePng(std::vector<std::uint8_t>& out, bool withAlpha = true) const;
    // Reads any PNG (palette, grey, 16-bit and RGB are converted to RGBA8).
    bool ReadPng(const std::string& path);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
