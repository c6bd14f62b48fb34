/*
 * Manages a pixel buffer whose capacity only grows, while the content size marks the part in use.
 * Growing discards both the old pixels and the painter's copy, so the caller must draw the content
 * again and then call MarkChanged.
 */
#include "engine/ui/UIBitmap.h"

#include <algorithm>

namespace engine {

bool UIBitmap::Reserve(int width, int height) {
    if (width <= _capacityWidth && height <= _capacityHeight) return false;
    // Round up so that small growths of a changing text reuse the same capacity.
    auto roundUp = [](int v) { return std::max(16, (v + 63) / 64 * 64); };
    // Sides round up to multiples of 64 and never shrink: a 256x64 bitmap asked for 100x100
    // becomes 256x128.
    int w = std::max(_capacityWidth, roundUp(width));
    int h = std::max(_capacityHeight, roundUp(height));
    std::vector<std::uint8_t> grown(
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * BytesPerPixel(), 0);
    _rgba.swap(grown);
    _capacityWidth = w;
    _capacityHeight = h;
    // The painter's data was made for the old capacity, so it is freed here.
    ReleasePainterData();
    return true;
}

void UIBitmap::Clear(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
    // Clamped so that an oversized request cannot write past the buffer.
    width = std::min(width, _capacityWidth);
    height = std::min(height, _capacityHeight);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p =
            _rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride());
        if (_channels == Channels::Alpha) {
            std::fill(p, p + width, a);
            continue;
        }
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
}

int UIBitmap::CoveredPixels() const {
    int n = 0;
    for (int y = 0; y < _contentHeight; ++y) {
        // SetContentSize does not check its values, so this relies on the content fitting the
        // capacity.
        const std::uint8_t* p = _contentWidth > 0 ? AlphaAt(0, y) : nullptr;
        for (int x = 0; x < _contentWidth; ++x)
            if (p[x * BytesPerPixel()] > 0) ++n;
    }
    return n;
}

}  // namespace engine
