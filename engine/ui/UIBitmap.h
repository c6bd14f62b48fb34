// An RGBA8 bitmap made by the interface (code-drawn shapes), or a one-byte coverage bitmap drawn as
// white (the glyph atlas); the painter keeps its own GPU copy, uploaded from these pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class UIBitmap {
public:
    enum class Channels { Rgba, Alpha };
    UIBitmap() = default;
    explicit UIBitmap(Channels channels) : _channels(channels) {}
    UIBitmap(const UIBitmap&) = delete;
    UIBitmap& operator=(const UIBitmap&) = delete;
    ~UIBitmap() { ReleasePainterData(); }

    // Makes room for at least width x height pixels; grows only (the capacity is what the GPU copy
    // has), so a text that changes length does not allocate again. Returns true when the capacity
    // changed.
    bool Reserve(int width, int height);
    // Fills width x height pixels from the top-left with one colour (the rest of the capacity is
    // untouched); a coverage bitmap keeps only the alpha.
    void Clear(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a);
    // The part in use, within the capacity.
    void SetContentSize(int width, int height) {
        _contentWidth = width;
        _contentHeight = height;
    }
    // Call after changing pixels: the painter uploads again.
    void MarkChanged() { ++_version; }

    int CapacityWidth() const { return _capacityWidth; }
    int CapacityHeight() const { return _capacityHeight; }
    int ContentWidth() const { return _contentWidth; }
    int ContentHeight() const { return _contentHeight; }
    Channels PixelChannels() const { return _channels; }
    int BytesPerPixel() const { return _channels == Channels::Alpha ? 1 : 4; }
    int Stride() const { return _capacityWidth * BytesPerPixel(); }
    // Where a pixel's alpha is; the next pixel's is BytesPerPixel() further on.
    std::uint8_t* AlphaAt(int x, int y) {
        return _rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride()) +
               static_cast<std::size_t>(x * BytesPerPixel() + BytesPerPixel() - 1);
    }
    const std::uint8_t* AlphaAt(int x, int y) const {
        return const_cast<UIBitmap*>(this)->AlphaAt(x, y);
    }
    std::uint8_t* Pixels() { return _rgba.data(); }
    const std::uint8_t* Pixels() const { return _rgba.data(); }
    unsigned Version() const { return _version; }
    // How many pixels of the content have some coverage (tests, diagnostics).
    int CoveredPixels() const;

    // Painter-owned data (a texture) and the function that frees it; kept with the bitmap so both
    // go together.
    void* painterData = nullptr;
    unsigned painterVersion = 0;
    void (*painterRelease)(void*) = nullptr;
    void ReleasePainterData() {
        if (painterData && painterRelease) painterRelease(painterData);
        painterData = nullptr;
        painterVersion = 0;
    }

private:
    Channels _channels = Channels::Rgba;
    std::vector<std::uint8_t> _rgba;
    int _capacityWidth = 0;
    int _capacityHeight = 0;
    int _contentWidth = 0;
    int _contentHeight = 0;
    unsigned _version = 1;
};

}  // namespace engine
