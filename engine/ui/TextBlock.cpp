/*
 * Caches a string's font face, layout and bitmap. Text changes raise a version number, and Update
 * compares it and the settings with those last built, so a repeated call costs only comparisons.
 * Drawing and rasterising use the stored layout, so Update has to run first for a change to show.
 */
#include "engine/ui/TextBlock.h"

#include "engine/ui/UIPainter.h"

namespace engine {

bool TextBlock::SetText(std::string_view text) {
    if (text == _text) return false;
    _text.assign(text.data(), text.size());
    ++_textVersion;
    return true;
}

void TextBlock::Update(FontLibrary& fonts, int pixelSize, int maxWidthPx, float lineSpacing,
                       HanRegion han, HorizontalAlign align) {
    // Clamping comes before the comparison, so requests for size 0 and size 1 share one cached
    // layout.
    if (pixelSize < 1) pixelSize = 1;
    if (maxWidthPx < 0) maxWidthPx = 0;
    // The face depends on the text, region, library and its preference, but not on size or width;
    // resizing therefore keeps the chosen face.
    bool faceStale = _faceVersion != _textVersion || _han != han || _fonts != &fonts ||
                     _preference != fonts.HanPreference();
    if (!faceStale && _builtVersion == _textVersion && _pixelSize == pixelSize &&
        _maxWidth == maxWidthPx && _lineSpacing == lineSpacing && _align == align)
        return;
    if (faceStale) {
        _face = fonts.ChooseFace(_text, han);
        _faceVersion = _textVersion;
        _han = han;
        _fonts = &fonts;
        _preference = fonts.HanPreference();
    }
    _layout.Build(fonts, _text, _face, pixelSize, maxWidthPx, lineSpacing);
    if (maxWidthPx > 0) {
        // Wrapping hides the natural width, so a second layout without a limit measures it.
        _unwrapped.Build(fonts, _text, _face, pixelSize, 0, lineSpacing);
        _preferredWidth = _unwrapped.Width();
    } else {
        _preferredWidth = _layout.Width();
    }
    _builtVersion = _textVersion;
    _pixelSize = pixelSize;
    _maxWidth = maxWidthPx;
    _lineSpacing = lineSpacing;
    _align = align;
    _bitmapDirty = true;
}

void TextBlock::DrawGlyphs(UIPainter& painter, float x, float top, float scaleX, float scaleY,
                           const Color& tint) const {
    // Null until the first Update, when there is no layout to draw either.
    if (!_fonts) return;
    const UIBitmap& atlas = _fonts->Atlas();
    _layout.ForEachGlyph(
        *_fonts, _text, _align, _layout.Width(), [&](const GlyphBitmap& g, int gx, int gy) {
            // Nothing to sample for such a glyph; ForEachGlyph still moves the pen by its advance.
            if (g.atlasX < 0 || g.width <= 0) return;
            const float aw = static_cast<float>(atlas.CapacityWidth());
            const float ah = static_cast<float>(atlas.CapacityHeight());
            Rect screen{x + static_cast<float>(gx) * scaleX, top + static_cast<float>(gy) * scaleY,
                        static_cast<float>(g.width) * scaleX,
                        static_cast<float>(g.height) * scaleY};
            // Texture coordinates are fractions of the atlas capacity, which is the size of the
            // GPU copy: atlasX 64 in a 256-wide atlas gives 0.25.
            Rect uv{static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah,
                    static_cast<float>(g.width) / aw, static_cast<float>(g.height) / ah};
            painter.DrawBitmap(atlas, screen, uv, tint);
        });
}

const UIBitmap& TextBlock::Bitmap(FontLibrary& fonts) {
    if (!_bitmapDirty) return _bitmap;
    // Cleared before the size test, so an empty layout also counts as done until the next rebuild.
    _bitmapDirty = false;
    int w = _layout.Width(), h = _layout.Height();
    if (w <= 0 || h <= 0) {
        _bitmap.SetContentSize(0, 0);
        return _bitmap;
    }
    // Must precede the Pixels and Stride calls below, because growing replaces the buffer and
    // changes the row length.
    _bitmap.Reserve(w, h);
    // White under transparent pixels, so filtering at glyph edges does not darken them.
    _bitmap.Clear(w, h, 255, 255, 255, 0);
    _layout.Rasterise(fonts, _text, _align, _bitmap.Pixels(), w, h, _bitmap.Stride());
    _bitmap.SetContentSize(w, h);
    _bitmap.MarkChanged();
    ++_rasterisations;
    return _bitmap;
}

}  // namespace engine
