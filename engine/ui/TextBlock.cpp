#include "engine/ui/TextBlock.h"

namespace engine {

bool TextBlock::SetText(std::string_view text) {
    if (text == _text) return false;
    _text.assign(text.data(), text.size());
    ++_textVersion;
    return true;
}

void TextBlock::Update(FontLibrary& fonts, int pixelSize, int maxWidthPx, float lineSpacing,
                       HanRegion han, HorizontalAlign align) {
    if (pixelSize < 1) pixelSize = 1;
    if (maxWidthPx < 0) maxWidthPx = 0;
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

const UIBitmap& TextBlock::Bitmap(FontLibrary& fonts) {
    if (!_bitmapDirty) return _bitmap;
    _bitmapDirty = false;
    int w = _layout.Width(), h = _layout.Height();
    if (w <= 0 || h <= 0) {
        _bitmap.SetContentSize(0, 0);
        return _bitmap;
    }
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
