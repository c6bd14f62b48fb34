/*
 * Keeps a texture's pixels on the CPU, either owned or borrowed, and brings the GL copy up to date
 * when Bind is called. The setters only change CPU state and mark a dirty rectangle or filter
 * flag; replacing the storage also drops the GL texture, since size or format may differ. Bind
 * then creates the texture whole or uploads just the dirty part. The GL state is mutable so that
 * Bind can work on a const texture.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/RenderDevice.h"
#include "engine/render/Image.h"

namespace engine {

Texture::~Texture() {
    Release();
}

// Zeroes the handle even when nothing can be deleted, so the next Bind makes a new texture.
void Texture::Release() const {
    if (_handle && RenderDevice::Available() && _generation == RenderDevice::Generation())
        glDeleteTextures(1, &_handle);
    _handle = 0;
}

void Texture::Create(int width, int height, const std::uint8_t* rgba) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    const std::size_t bytes = static_cast<std::size_t>(_width) * _height * 4;
    _borrowed = nullptr;
    _alphaOnly = false;
    if (rgba)
        _pixels.assign(rgba, rgba + bytes);
    else
        _pixels.assign(bytes, 0);
    Release();
    MarkAllDirty();
}

void Texture::BorrowAlpha(int width, int height, const std::uint8_t* alpha) {
    Borrow(width, height, alpha);
    // Must follow Borrow, which clears the flag.
    _alphaOnly = true;
}

void Texture::Borrow(int width, int height, const std::uint8_t* rgba) {
    _alphaOnly = false;
    _width = std::max(0, width);
    _height = std::max(0, height);
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::uint8_t>().swap(_pixels);
    _borrowed = rgba;
    // A zero size makes Valid() false, so Bind returns 0 and never reads the null pointer.
    if (!rgba) _width = _height = 0;
    Release();
    MarkAllDirty();
}

void Texture::MarkAllDirty() {
    _dirty = true;
    _dirtyX0 = 0;
    _dirtyY0 = 0;
    _dirtyX1 = _width;
    _dirtyY1 = _height;
}

void Texture::Create(const Image& image) {
    Create(image.Width(), image.Height(), image.Data());
}

// The source must hold the full image in the current format; a borrowed texture just switches to
// the new pointer.
void Texture::Update(const std::uint8_t* rgba) {
    if (!rgba) return;
    if (_borrowed) {
        _borrowed = rgba;
    } else {
        if (_pixels.empty()) return;
        std::memcpy(_pixels.data(), rgba, _pixels.size());
    }
    MarkAllDirty();
}

// Clips the rectangle to the texture but steps through the source by the unclipped w. With x -2
// and w 5, columns 0 to 2 are written from source pixels 2 to 4 of each row.
void Texture::UpdateRegion(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (!rgba || _borrowed) return;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(_width, x + w), y1 = std::min(_height, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(&_pixels[(static_cast<std::size_t>(row) * _width + x0) * 4],
                    rgba + (static_cast<std::size_t>(row - y) * w + (x0 - x)) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    if (!_dirty) {
        _dirtyX0 = x0;
        _dirtyY0 = y0;
        _dirtyX1 = x1;
        _dirtyY1 = y1;
    } else {
        // Pending regions merge into one bounding box: (0,0)-(4,4) and (10,10)-(12,12) upload as
        // (0,0)-(12,12).
        _dirtyX0 = std::min(_dirtyX0, x0);
        _dirtyY0 = std::min(_dirtyY0, y0);
        _dirtyX1 = std::max(_dirtyX1, x1);
        _dirtyY1 = std::max(_dirtyY1, y1);
    }
    _dirty = true;
}

// Only sets a flag, as the GL parameter can be changed only while the texture is bound.
void Texture::SetLinearFilter(bool linear) {
    _linear = linear;
    _filterDirty = true;
}

// Leaves the texture bound to the active texture unit.
unsigned Texture::Bind() const {
    if (!RenderDevice::Available() || !Valid()) return 0;
    if (_generation != RenderDevice::Generation()) {
        _handle = 0;
        _generation = RenderDevice::Generation();
    }
    if (!_handle) {
        glGenTextures(1, &_handle);
        glBindTexture(GL_TEXTURE_2D, _handle);
        // GL assumes rows padded to 4 bytes by default, which would skew one-byte pixels at a
        // width such as 5.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (_alphaOnly) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         Source());
            // Read as white with the stored coverage for alpha.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         Source());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _dirty = false;
        // A new GL texture defaults to a mipmapped minifying filter and would be incomplete
        // without mipmaps, so the filter must be set below.
        _filterDirty = true;
    } else {
        glBindTexture(GL_TEXTURE_2D, _handle);
    }
    if (_dirty) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Source() points at the whole image, so the row length and skips lead GL to the dirty
        // rectangle inside it.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, _dirtyX0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, _dirtyY0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _dirtyX0, _dirtyY0, _dirtyX1 - _dirtyX0,
                        _dirtyY1 - _dirtyY0, _alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        Source());
        // These settings belong to the context and would distort later uploads of other textures
        // if left in place.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        _dirty = false;
    }
    if (_filterDirty) {
        GLint f = _linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        _filterDirty = false;
    }
    return _handle;
}

}  // namespace engine
