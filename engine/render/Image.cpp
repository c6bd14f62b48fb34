/*
 * Converts colours between float and 8-bit RGBA, and moves images to and from PNG through libpng's
 * simplified API. Pixels lie in one packed buffer, four bytes each, row after row. WritePng has
 * EncodePng build the whole file in memory before it opens anything on disk, then writes a
 * temporary file and hands it to OutputPath::Replace. ReadPng decodes into a separate buffer and
 * takes it over only when that succeeds.
 */
#include "engine/render/Image.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/OutputPath.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Clamps before the cast, since a float outside the byte range has no defined conversion. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// The pixels to encode: RGBA as stored, or RGB with alpha dropped.
const std::uint8_t* EncodeSource(const Image& img, bool withAlpha, std::vector<std::uint8_t>& rgb) {
    // With alpha the result points at the image's own pixels and rgb stays empty; otherwise it
    // points into rgb, which must outlive its use.
    if (withAlpha) return img.Data();
    rgb.resize(static_cast<std::size_t>(img.Width()) * img.Height() * 3);
    const std::uint8_t* s = img.Data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(img.Width()) * img.Height(); i < n; ++i) {
        rgb[i * 3 + 0] = s[i * 4 + 0];
        rgb[i * 3 + 1] = s[i * 4 + 1];
        rgb[i * 3 + 2] = s[i * 4 + 2];
    }
    return rgb.data();
}
}  // namespace

void Image::Resize(int width, int height) {
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    // Old pixels are not carried over: every byte becomes 0, even when the size stays the same.
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
}

void Image::Fill(const Color& c) {
    std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    // The cast comes first so that the product is computed in size_t, not int. In an image 10
    // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Image::EncodePng(std::vector<std::uint8_t>& out, bool withAlpha) const {
    if (_width <= 0 || _height <= 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(_width);
    img.height = static_cast<png_uint_32>(_height);
    img.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* src = EncodeSource(*this, withAlpha, rgb);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call does the writing. A
    // row stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, src, 0, nullptr)) {
        Log::Error("PNG encode failed: %s", img.message);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src, 0, nullptr)) {
        Log::Error("PNG encode failed: %s", img.message);
        return false;
    }
    // The second call sets size to the bytes really written, so any excess is cut off.
    out.resize(size);
    return true;
}

bool Image::WritePng(const std::string& path, bool withAlpha) const {
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(bytes, withAlpha)) return false;
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Log::Error("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may fail to reach the disk only here, so both results count. The calls stand
    // left of && so that the file is closed even after a short write.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        Log::Error("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    std::string error;
    if (!OutputPath::Replace(tmp, path, error)) {
        Log::Error("%s", error.c_str());
        return false;
    }
    return true;
}

bool Image::ReadPng(const std::string& path) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        Log::Error("cannot read PNG %s: %s", path.c_str(), img.message);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        Log::Error("cannot read PNG %s: %s", path.c_str(), img.message);
        png_image_free(&img);
        return false;
    }
    // The members change only from here on, so a failed read leaves the previous image intact.
    _width = static_cast<int>(img.width);
    _height = static_cast<int>(img.height);
    _pixels = std::move(pixels);
    return true;
}

}  // namespace engine
