// Breaks a text into lines at a pixel size and writes its coverage into an RGBA bitmap.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

namespace engine {

enum class HorizontalAlign { Left = 0, Center = 1, Right = 2 };

struct TextLine {
    std::uint32_t begin = 0;  // byte offsets into the text
    std::uint32_t end = 0;
    int width = 0;  // pixels
};

class TextLayout {
public:
    // Lines no wider than maxWidth pixels (0: no limit, only the text's own line breaks). Latin and
    // Cyrillic break after spaces; Chinese, Japanese and Korean may break between any two
    // characters. A word longer than a line is cut where it overflows.
    void Build(FontLibrary& fonts, std::string_view text, FontFace face, int pixelSize,
               int maxWidth, float lineSpacing = 1.0f);

    int Width() const { return _width; }
    int Height() const;
    int LineCount() const { return static_cast<int>(_lines.size()); }
    const TextLine& Line(int i) const { return _lines[static_cast<std::size_t>(i)]; }
    int LineHeight() const { return _lineHeight; }
    int LineAdvance() const { return _lineAdvance; }
    FontFace Face() const { return _face; }
    int PixelSize() const { return _pixelSize; }

    // White pixels with the glyphs' coverage as alpha, lines aligned within bitmapWidth. The
    // bitmap's rows are strideBytes apart; pixels outside it are left alone. The text must be the
    // one built.
    void Rasterise(FontLibrary& fonts, std::string_view text, HorizontalAlign align,
                   std::uint8_t* rgba, int bitmapWidth, int bitmapHeight, int strideBytes) const;

    // Calls glyph(bitmap, x, y) for every drawn glyph of the text built, with the glyph's top-left
    // in pixels from the top-left of the text (lines aligned within bitmapWidth).
    template <typename Glyph>
    void ForEachGlyph(FontLibrary& fonts, std::string_view text, HorizontalAlign align,
                      int bitmapWidth, Glyph&& glyph) const {
        for (int li = 0; li < LineCount(); ++li) {
            const TextLine& line = _lines[static_cast<std::size_t>(li)];
            int pen = 0;
            if (align == HorizontalAlign::Center) pen = (bitmapWidth - line.width) / 2;
            if (align == HorizontalAlign::Right) pen = bitmapWidth - line.width;
            const int top = li * _lineAdvance;
            char32_t prev = 0;
            for (std::size_t i = line.begin; i < line.end;) {
                const char32_t c = utf8::Next(text, i);
                if (c == '\r' || c == '\n') continue;
                const GlyphBitmap* g = fonts.Glyph(_face, _pixelSize, c);
                if (!g) continue;
                pen += fonts.Kerning(_face, _pixelSize, prev, c);
                glyph(*g, pen + g->offsetX, top);
                pen += g->advance;
                prev = c;
            }
        }
    }

private:
    int Advance(FontLibrary& fonts, char32_t prev, char32_t c) const;
    void AddLine(std::uint32_t begin, std::uint32_t end, int width);

    std::vector<TextLine> _lines;
    FontFace _face = FontFace::Latin;
    int _pixelSize = 0;
    int _width = 0;
    int _lineHeight = 0;
    int _lineAdvance = 0;
};

}  // namespace engine
