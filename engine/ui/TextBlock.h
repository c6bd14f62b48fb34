// A text string with its layout and rasterised bitmap, rebuilt only when the text or its settings
// change.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBitmap.h"

namespace engine {

class UIPainter;

class TextBlock {
public:
    // Returns false (and changes nothing) when the text is the same.
    bool SetText(std::string_view text);
    const std::string& Text() const { return _text; }

    // Lays the text out for these settings; does nothing when they and the text are unchanged.
    void Update(FontLibrary& fonts, int pixelSize, int maxWidthPx, float lineSpacing, HanRegion han,
                HorizontalAlign align);

    const TextLayout& Layout() const { return _layout; }
    FontFace Face() const { return _face; }
    // Width of the text on one line (only its own line breaks), pixels at the laid-out size.
    int PreferredWidthPx() const { return _preferredWidth; }
    int HeightPx() const { return _layout.Height(); }

    // Draws the laid-out text as one quad per glyph from the font library's atlas, its top-left at
    // (x, top) in painter pixels and each layout pixel scaled by (scaleX, scaleY).
    void DrawGlyphs(UIPainter& painter, float x, float top, float scaleX, float scaleY,
                    const Color& tint) const;

    // The text rasterised into a bitmap of its own (white, coverage in alpha), drawn again only
    // after a change.
    const UIBitmap& Bitmap(FontLibrary& fonts);
    // How many times the text has been rasterised (it should not grow while nothing changes).
    int Rasterisations() const { return _rasterisations; }

private:
    std::string _text;
    unsigned _textVersion = 1;
    unsigned _builtVersion = 0;
    unsigned _faceVersion = 0;
    int _pixelSize = 0;
    int _maxWidth = -1;
    float _lineSpacing = 0;
    HanRegion _han = HanRegion::Auto;
    HanRegion _preference = HanRegion::Auto;
    HorizontalAlign _align = HorizontalAlign::Left;
    FontLibrary* _fonts = nullptr;
    FontFace _face = FontFace::Latin;
    TextLayout _layout;
    TextLayout _unwrapped;
    int _preferredWidth = 0;
    UIBitmap _bitmap;
    bool _bitmapDirty = true;
    int _rasterisations = 0;
};

}  // namespace engine
