/*
 * Splits UTF-8 text into lines greedily and turns them back into positioned glyphs or pixels.
 * Build records each line as a byte range and a width, not the characters, so drawing needs the
 * same string passed in again. Rasterise goes through ForEachGlyph, which decodes those ranges and
 * places the glyphs.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {

int TextLayout::Height() const {
    if (_lines.empty()) return 0;
    // The last line adds its own height instead of the advance: three lines with advance 40 and
    // height 32 give 2 * 40 + 32 = 112.
    return (LineCount() - 1) * _lineAdvance + _lineHeight;
}

int TextLayout::Advance(FontLibrary& fonts, char32_t prev, char32_t c) const {
    const GlyphBitmap* g = fonts.Glyph(_face, _pixelSize, c);
    // A character without a glyph takes no room, matching ForEachGlyph, which skips it.
    if (!g) return 0;
    return g->advance + fonts.Kerning(_face, _pixelSize, prev, c);
}

void TextLayout::AddLine(std::uint32_t begin, std::uint32_t end, int width) {
    _lines.push_back({begin, end, width});
    _width = std::max(_width, width);
}

void TextLayout::Build(FontLibrary& fonts, std::string_view text, FontFace face, int pixelSize,
                       int maxWidth, float lineSpacing) {
    _lines.clear();
    _face = face;
    _pixelSize = std::max(1, pixelSize);
    _width = 0;
    _lineHeight = fonts.LineHeight(face, _pixelSize);
    _lineAdvance = static_cast<int>(std::lround(_lineHeight * lineSpacing));
    // Leaves no lines, so width and height are both 0. A text of just "\n" gets past this and
    // yields two empty lines.
    if (text.empty() || _lineHeight == 0) return;

    // The latest place the current line may be broken. For a space, end and next lie on either
    // side of it, so wrapping drops the space; between CJK characters they are equal.
    struct Break {
        bool valid = false;
        std::size_t end = 0;   // where the line ends
        std::size_t next = 0;  // where the next line starts
        int width = 0;
    };

    std::size_t lineStart = 0;
    std::size_t pos = 0;
    int width = 0;
    char32_t prev = 0;
    Break lastBreak;
    auto skipSpaces = [&](std::size_t p) {
        while (p < text.size()) {
            // Decodes through a copy, so the first character that isn't a space is not consumed.
            std::size_t q = p;
            char32_t c = utf8::Next(text, q);
            if (!utf8::IsSpace(c)) break;
            p = q;
        }
        return p;
    };
    auto newLine = [&](std::size_t next) {
        lineStart = next;
        pos = next;
        width = 0;
        // Zeroing prev stops kerning from reaching across the line break.
        prev = 0;
        lastBreak = {};
    };

    while (pos < text.size()) {
        std::size_t cpStart = pos;
        char32_t c = utf8::Next(text, pos);
        if (c == '\n') {
            AddLine(static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(cpStart),
                    width);
            newLine(pos);
            continue;
        }
        if (c == '\r') continue;
        int adv = Advance(fonts, prev, c);
        // The last condition lets the first character of a line stay even when it is wider than
        // maxWidth; otherwise the loop would retry it forever.
        bool overflow = maxWidth > 0 && width + adv > maxWidth && cpStart > lineStart;
        bool breakBefore = cpStart > lineStart && (utf8::IsCJK(c) || utf8::IsCJK(prev)) &&
                           !utf8::NoLineStart(c) && !utf8::IsSpace(prev);
        // A break directly before the overflowing character keeps the most on this line, so it
        // replaces any earlier one.
        if (overflow && breakBefore && !utf8::IsSpace(c))
            lastBreak = {true, cpStart, cpStart, width};
        if (overflow) {
            if (utf8::IsSpace(c)) {
                AddLine(static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(cpStart),
                        width);
                newLine(skipSpaces(pos));
            } else if (lastBreak.valid) {
                AddLine(static_cast<std::uint32_t>(lineStart),
                        static_cast<std::uint32_t>(lastBreak.end), lastBreak.width);
                newLine(skipSpaces(lastBreak.next));
            } else {
                // No break point on this line, so the word is cut here and the character is read
                // again on the next line.
                AddLine(static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(cpStart),
                        width);
                newLine(cpStart);
            }
            continue;
        }
        if (utf8::IsSpace(c)) {
            // The width is taken before the space is added, so trailing space does not affect
            // alignment.
            lastBreak = {true, cpStart, pos, width};
        } else if (breakBefore) {
            lastBreak = {true, cpStart, cpStart, width};
        }
        width += adv;
        prev = c;
    }
    // Runs even when nothing is left, so text ending in a line break gets a final empty line.
    AddLine(static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(text.size()), width);
}

void TextLayout::Rasterise(FontLibrary& fonts, std::string_view text, HorizontalAlign align,
                           std::uint8_t* rgba, int bitmapWidth, int bitmapHeight,
                           int strideBytes) const {
    ForEachGlyph(fonts, text, align, bitmapWidth, [&](const GlyphBitmap& g, int x0, int top) {
        for (int y = 0; y < g.height; ++y) {
            int by = top + y;
            if (by < 0 || by >= bitmapHeight) continue;
            std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(by) * strideBytes;
            int step = 1;
            const std::uint8_t* src = fonts.CoverageRow(g, y, step);
            for (int x = 0; x < g.width; ++x) {
                const std::uint8_t a = src[x * step];
                int bx = x0 + x;
                if (bx < 0 || bx >= bitmapWidth || a == 0) continue;
                std::uint8_t* p = row + bx * 4;
                p[0] = p[1] = p[2] = 255;
                // Neighbouring glyph boxes can overlap; keeping the larger coverage means a faint
                // edge of 40 does not erase an existing 200.
                p[3] = std::max(p[3], a);
            }
        }
    });
}

}  // namespace engine
