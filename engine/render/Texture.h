// An RGBA8 (or one-channel coverage) texture: pixels kept on the CPU and uploaded to the GPU when a
// GL context exists.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Image;

class Texture {
public:
    Texture() = default;
    // Rows run from the top of the image to the bottom, 4 bytes per pixel (r, g, b, a).
    Texture(int width, int height, const std::uint8_t* rgba = nullptr) {
        Create(width, height, rgba);
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // (Re)creates the texture; null pixels give a transparent black texture.
    void Create(int width, int height, const std::uint8_t* rgba = nullptr);
    void Create(const Image& image);
    // Draws from the caller's pixels instead of a copy of its own (Pixels() stays empty): they must
    // stay in place until the texture goes or borrows again. Update then takes the new place of
    // the pixels; UpdateRegion is for textures with their own.
    void Borrow(int width, int height, const std::uint8_t* rgba);
    // Borrows one byte a pixel: a coverage drawn as white with that alpha (glyphs), a quarter of
    // the memory of RGBA here and on the GPU.
    void BorrowAlpha(int width, int height, const std::uint8_t* alpha);
    bool AlphaOnly() const { return _alphaOnly; }
    // Replaces every pixel (same size as created).
    void Update(const std::uint8_t* rgba);
    // Replaces a sub-rectangle (x, y from the top-left; the source rows are w * 4 bytes long).
    void UpdateRegion(int x, int y, int w, int h, const std::uint8_t* rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Valid() const { return _width > 0 && _height > 0; }
    // Linear filtering (default) or nearest-neighbour for pixel-exact drawing.
    void SetLinearFilter(bool linear);
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The pixels it uploads from: its own or the borrowed ones.
    const std::uint8_t* Source() const { return _borrowed ? _borrowed : _pixels.data(); }

    // The GL texture name, uploading pending changes first; 0 without a GL context.
    unsigned Bind() const;

private:
    void Release() const;
    void MarkAllDirty();

    int _width = 0;
    int _height = 0;
    bool _linear = true;
    bool _alphaOnly = false;
    std::vector<std::uint8_t> _pixels;
    const std::uint8_t* _borrowed = nullptr;
    mutable unsigned _handle = 0;
    mutable unsigned _generation = 0;
    mutable bool _dirty = true;
    mutable bool _filterDirty = true;
    mutable int _dirtyX0 = 0, _dirtyY0 = 0, _dirtyX1 = 0, _dirtyY1 = 0;
};

}  // namespace engine
